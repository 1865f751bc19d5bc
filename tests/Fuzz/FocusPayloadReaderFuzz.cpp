// A Focus notification's payload, as serialised data and as the values it
// decodes to: whatever is found is never an empty text, and the search ends.

#include "Features/Focus/FocusLogMetadata.h"
#include "Features/Focus/FocusPayloadReader.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzVariantDepth.h"

namespace {

void fuzzCheckFound(const larkspire::FocusLogMetadata& found)
{
    LARKSPIRE_FUZZ_CHECK(!found.identifier || !found.identifier->isEmpty());
    LARKSPIRE_FUZZ_CHECK(!found.name || !found.name->isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::FocusPayloadReader;
    const QByteArray bytes = larkspire::fuzzBytes(data, size);
    const std::optional<QVariant> decoded = FocusPayloadReader::decodePayload(bytes);
    if (decoded) {
        static_cast<void>(FocusPayloadReader::description(*decoded));
        fuzzCheckFound(FocusPayloadReader::extract({.userInfo = *decoded, .object = {}}, std::nullopt));
    }
    fuzzCheckFound(FocusPayloadReader::extract({.userInfo = {}, .object = bytes}, std::nullopt));
    fuzzCheckFound(FocusPayloadReader::extract(
        {.userInfo = QVariantMap {{QStringLiteral("data"), bytes}}, .object = larkspire::fuzzText(data, size)},
        std::nullopt));
    return 0;
}
