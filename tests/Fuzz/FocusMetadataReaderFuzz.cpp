// The Focus modes file and the free text the Focus readers search: the file is
// read whole or not at all, and the quick test that no pattern can match never
// turns away a text a pattern matches.

#include "Features/Focus/FocusMetadataDecoder.h"
#include "Features/Focus/FocusMetadataReader.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = larkspire::fuzzBytes(data, size);
    static_cast<void>(larkspire::FocusMetadataReader::decode(bytes));
    const QString text = larkspire::fuzzText(data, size);
    const std::optional<QString> identifier = larkspire::FocusMetadataDecoder::extractIdentifier(text);
    const std::optional<QString> name = larkspire::FocusMetadataDecoder::extractName(text);
    if (!larkspire::FocusMetadataDecoder::mayFindAnything(text.toUtf8())) {
        LARKSPIRE_FUZZ_CHECK(!identifier && !name);
    }
    return 0;
}
