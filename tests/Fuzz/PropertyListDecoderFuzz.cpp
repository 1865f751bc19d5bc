// Binary and XML property lists: no list over the size cap is decoded, and no
// decoded branch nests deeper than the depth bound nor holds more values than
// the node cap.

#include "Core/Data/PropertyListDecoder.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzVariantDepth.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

qsizetype propertyListFuzzValueCount(const QVariant& value)
{
    qsizetype count = 1;
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        for (const QVariant& member : value.toMap()) {
            count += propertyListFuzzValueCount(member);
        }
    } else if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        for (const QVariant& element : value.toList()) {
            count += propertyListFuzzValueCount(element);
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::PropertyListDecoder;
    const QByteArray bytes = larkspire::fuzzBytes(data, size);
    const std::optional<QVariant> decoded = PropertyListDecoder::decode(bytes);
    if (decoded) {
        LARKSPIRE_FUZZ_CHECK(bytes.size() <= PropertyListDecoder::maximumSize);
        LARKSPIRE_FUZZ_CHECK(larkspire::fuzzVariantDepth(*decoded) <= PropertyListDecoder::maximumDepth + 1);
        LARKSPIRE_FUZZ_CHECK(propertyListFuzzValueCount(*decoded) <= PropertyListDecoder::maximumNodes);
    }
    return 0;
}
