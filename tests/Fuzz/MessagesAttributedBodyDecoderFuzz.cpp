// A message's archived rich text, keyed archive or typedstream: the text the
// typedstream scan and the message's decoding find is cleaned (no object
// replacement character, no outer white space, not empty).

#include "Features/Messages/MessagesAttributedBodyDecoder.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

namespace {

void fuzzCheckCleaned(const std::optional<QString>& text)
{
    if (text) {
        LARKSPIRE_FUZZ_CHECK(!text->isEmpty());
        LARKSPIRE_FUZZ_CHECK(!text->contains(QChar(0xFFFC)));
        LARKSPIRE_FUZZ_CHECK(text->trimmed() == *text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::MessagesAttributedBodyDecoder;
    const QByteArray body = larkspire::fuzzBytes(data, size);
    const std::optional<QString> typed = MessagesAttributedBodyDecoder::decodeTypedStream(body);
    fuzzCheckCleaned(typed);
    if (typed) {
        // The text is the bytes of one string of the body.
        LARKSPIRE_FUZZ_CHECK(typed->size() <= body.size());
    }
    static_cast<void>(MessagesAttributedBodyDecoder::decodeKeyedArchive(body));
    fuzzCheckCleaned(MessagesAttributedBodyDecoder::decode(std::nullopt, body));
    return 0;
}
