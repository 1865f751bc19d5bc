// Revenue records and their exact JSON: what parses is written and parsed back
// to the same tree, numbers digit for digit, and a record read from it is
// written and read back as the same record.

#include "Features/Integrations/ExactJson.h"
#include "Features/Integrations/RevenueRecord.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <QCborMap>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace ExactJson = larkspire::ExactJson;
    const std::optional<QCborValue> parsed = ExactJson::parse(larkspire::fuzzBytes(data, size));
    if (!parsed) {
        return 0;
    }
    const QByteArray written = ExactJson::write(*parsed);
    const std::optional<QCborValue> reparsed = ExactJson::parse(written);
    LARKSPIRE_FUZZ_CHECK(reparsed.has_value());
    LARKSPIRE_FUZZ_CHECK(ExactJson::write(*reparsed) == written);

    const QCborMap records = parsed->toMap();
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        const std::optional<larkspire::RevenueRecord> record = larkspire::RevenueRecord::fromJson(it.value());
        if (!record) {
            continue;
        }
        static_cast<void>(record->isValid(it.key().toString(), QDateTime::fromSecsSinceEpoch(1'780'000'000)));
        const std::optional<larkspire::RevenueRecord> again = larkspire::RevenueRecord::fromJson(record->toJson());
        LARKSPIRE_FUZZ_CHECK(again == record);
    }
    return 0;
}
