// The integrations' hot paths: summing a fetch's payments exactly, decoding
// the largest answer a provider may send, and storing records.

#include "Core/Data/LocalDataStore.h"
#include "Features/Integrations/DodoRevenueProvider.h"
#include "Features/Integrations/RevenueRecordStore.h"
#include "Foundation/UtcZone.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

// The window runs from 1 June to 2 July 2024, midnight UTC. The payments below are spaced to stay
// inside it: the last one, page 99 and index 99, falls 99 * 26000 + 99 * 61 = 2,580,039 seconds
// after the start, just under 30 days.
const QDateTime from(QDate(2024, 6, 1), QTime(0, 0), utcZone());
const QDateTime to = from.addDays(31);

// Builds one compact JSON answer. Page and index together keep the payment ids distinct, and a
// page spans 99 * 61 = 6039 seconds, less than the 26000 between pages, so pages never overlap in
// time. Every third payment, from index 0, is in EUR. Each unit of padding adds one byte per
// payment, as 'x' needs no escaping.
QByteArray paymentsPage(int page, int count, int padding = 0)
{
    QJsonArray items;
    for (int index = 0; index < count; ++index) {
        items.append(QJsonObject {{"payment_id", QStringLiteral("pay_%1_%2").arg(page).arg(index)},
            {"created_at", from.addSecs(qint64(page) * 26000 + index * 61).toString(Qt::ISODateWithMs)},
            {"currency", index % 3 ? "USD" : "EUR"}, {"total_amount", qint64(1999 + index)}, {"status", "succeeded"},
            {"metadata", QString(padding, u'x')}});
    }
    return QJsonDocument(QJsonObject {{"items", items}}).toJson(QJsonDocument::Compact);
}

// 100 pages of 100 payments, decoded and summed.
void BM_SumHundredPagesOfPayments(benchmark::State& state)
{
    // The bodies are built ahead of the loop, so the timing covers decoding and summing but not
    // generating them.
    std::vector<QByteArray> pages;
    for (int page = 0; page < 100; ++page) {
        pages.push_back(paymentsPage(page, 100));
    }
    const CalendarDays calendar(QTimeZone("Europe/Berlin"));
    for (auto _ : state) {
        // Fresh totals for each iteration, or the sums would carry over from one pass to the next.
        DodoRevenueProvider::Totals totals;
        bool isLast = false;
        for (const QByteArray& body : pages) {
            const auto page = ProviderHttpClient::decode(body);
            if (DodoRevenueProvider::addPage(page.value(), from, to, calendar, totals, isLast)) {
                state.SkipWithError("a page was refused");
                return;
            }
        }
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(BM_SumHundredPagesOfPayments)->Unit(benchmark::kMillisecond);

void BM_DecodeTwoMebibyteAnswer(benchmark::State& state)
{
    // 100 payments padded up to the body limit.
    const qsizetype bare = paymentsPage(0, 100).size();
    // The division rounds down, so the body never exceeds the limit and ends at most 99 bytes
    // below it.
    const QByteArray body = paymentsPage(0, 100, int((ProviderHttpClient::maximumBodyBytes - bare) / 100));
    state.counters["bytes"] = double(body.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProviderHttpClient::decode(body));
    }
}
BENCHMARK(BM_DecodeTwoMebibyteAnswer)->Unit(benchmark::kMillisecond);

void BM_ReplaceTwentyRecordsOfOneMebibyte(benchmark::State& state)
{
    // Declared before the store, so the store is destroyed before the folder is removed.
    QTemporaryDir folder;
    LocalDataStore store(folder.filePath("db.sqlite"), 100);
    QMap<QString, QByteArray> payloads;
    for (int index = 0; index < 20; ++index) {
        payloads.insert(QStringLiteral("provider%1").arg(index),
            "{\"a\":\"" + QByteArray(LocalDataStore::maximumProviderPayloadBytes - 8, 'x') + "\"}");
    }
    for (auto _ : state) {
        store.replaceProviderPayloads(QStringLiteral("revenue"), payloads);
    }
}
// Wall time also counts waiting on the disk, which CPU time would leave out.
BENCHMARK(BM_ReplaceTwentyRecordsOfOneMebibyte)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two accounts, each with 31 days of two currencies: encoded and stored.
void BM_ReplaceTypicalRecord(benchmark::State& state)
{
    QTemporaryDir folder;
    LocalDataStore database(folder.filePath("db.sqlite"), 100);
    RevenueRecordStore store(&database, folder.filePath("Revenue.json"));
    RevenueRecords records;
    for (const char* id : {"dodo.live", "dodo.test"}) {
        RevenueRecord record {{QString::fromLatin1(id), to, {{to, ExactDecimal(1234, -2), "USD"}}}, {}};
        // Adds 62 history entries per record, the last dated 1 July, a day before the window's
        // end.
        for (int day = 0; day < 31; ++day) {
            record.history.append({from.addDays(day), ExactDecimal(100 * day + 5, -2), "EUR"});
            record.history.append({from.addDays(day), ExactDecimal(250 * day, -2), "USD"});
        }
        records.insert(QString::fromLatin1(id), record);
    }
    for (auto _ : state) {
        // A truthy result means failure here, as with addPage above.
        if (store.persist(records)) {
            state.SkipWithError("the records were not stored");
            return;
        }
    }
}
BENCHMARK(BM_ReplaceTypicalRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
