// RTF documents: the plain text is never longer than the document, as every
// character of it stands for at least one byte.

#include "Features/Clipboard/RichTextFormatReader.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray document = larkspire::fuzzBytes(data, size);
    const std::optional<QString> text = larkspire::RichTextFormatReader::plainText(document);
    if (text) {
        LARKSPIRE_FUZZ_CHECK(text->size() <= document.size());
    }
    return 0;
}
