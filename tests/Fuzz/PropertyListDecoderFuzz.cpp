// Binary and XML property lists: no list over the size cap is decoded, and no
// decoded branch nests deeper than the depth bound.

#include "Core/Data/PropertyListDecoder.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzVariantDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::PropertyListDecoder;
    const QByteArray bytes = larkspire::fuzzBytes(data, size);
    const std::optional<QVariant> decoded = PropertyListDecoder::decode(bytes);
    if (decoded) {
        LARKSPIRE_FUZZ_CHECK(bytes.size() <= PropertyListDecoder::maximumSize);
        LARKSPIRE_FUZZ_CHECK(larkspire::fuzzVariantDepth(*decoded) <= PropertyListDecoder::maximumDepth + 1);
    }
    return 0;
}
