// The download monitor's look at a folder of 10,000 entries (9,990 old files
// and 10 growing partial downloads), as it runs on its queue every second
// while a download shows, and its listing of every entry; and one question to
// a browser's history of 10,000 downloads, as asked for each partial download
// without an attribute.

#include "Features/Downloads/ChromiumDownloadMetadataReader.h"
#include "Features/Downloads/DownloadFolderScan.h"

#include "Percentiles.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace larkspire {
namespace {

constexpr int downloadsBenchEntries = 10'000;
constexpr int downloadsBenchPartials = 10;

void writeBenchFile(const QString& path, qint64 bytes, const QDateTime& modified)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray(bytes, 'x'));
        // Written out first: a buffered write at the close would make the file new again.
        file.flush();
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    }
}

// A download folder of 10,000 entries: 9,990 old files and 10 partial downloads being written.
class DownloadsBenchFolder {
public:
    DownloadsBenchFolder()
    {
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        for (int n = 0; n < downloadsBenchEntries - downloadsBenchPartials; ++n) {
            writeBenchFile(folder_.filePath(QStringLiteral("photo %1.jpg").arg(n)), 16, old);
        }
        for (int n = 0; n < downloadsBenchPartials; ++n) {
            partials_.append(folder_.filePath(QStringLiteral("movie %1.mkv.part").arg(n)));
            writeBenchFile(partials_.last(), 1000, QDateTime::currentDateTime());
        }
    }

    QString path() const { return folder_.path(); }
    const QStringList& partials() const { return partials_; }

private:
    QTemporaryDir folder_;
    QStringList partials_;
};

// The look that runs every second while a download shows, or at each batch of
// the folder watch, which names the partial downloads written since the last one.
void BM_DownloadScanOf10000Entries(benchmark::State& state)
{
    const DownloadsBenchFolder folder;
    DownloadFolderScan scan {DownloadFolderListing({folder.path()}, nullptr)};
    scan.primeBaseline(QDateTime::currentMSecsSinceEpoch(), DownloadFolderScan::ChangeReports::delivered);
    qsizetype shown = 0;
    bench::timeEach(state, [&] {
        scan.noteChanges(folder.partials());
        const DownloadList list = scan.scan(QDateTime::currentMSecsSinceEpoch());
        shown = list.size();
        benchmark::DoNotOptimize(shown);
    });
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_DownloadScanOf10000Entries)->Unit(benchmark::kMillisecond)->Iterations(200);

// The look at every entry: the baseline at each start, and every look when no watch could be made.
void BM_DownloadWholeListingOf10000Entries(benchmark::State& state)
{
    const DownloadsBenchFolder folder;
    DownloadFolderScan scan {DownloadFolderListing({folder.path()}, nullptr)};
    scan.primeBaseline(QDateTime::currentMSecsSinceEpoch());
    qsizetype shown = 0;
    bench::timeEach(state, [&] {
        const DownloadList list = scan.scan(QDateTime::currentMSecsSinceEpoch());
        shown = list.size();
        benchmark::DoNotOptimize(shown);
    });
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_DownloadWholeListingOf10000Entries)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_BrowserHistoryQueryOver10000Rows(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("History"));
    sqlite3* connection = nullptr;
    sqlite3_open(QFile::encodeName(database).constData(), &connection);
    sqlite3_exec(connection,
        "CREATE TABLE downloads (id INTEGER PRIMARY KEY, current_path TEXT, target_path TEXT, start_time INTEGER, "
        "total_bytes INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO downloads (current_path, target_path, start_time, total_bytes) "
        "SELECT '/home/u/Downloads/Unconfirmed ' || i || '.crdownload', '/home/u/Downloads/file ' || i || '.zip', "
        "i, i * 1000 FROM n;",
        nullptr, nullptr, nullptr);
    sqlite3_close(connection);
    const QString partial = QStringLiteral("/home/u/Downloads/Unconfirmed 9999.crdownload");
    qint64 total = 0;
    bench::timeEach(state, [&] {
        const auto info = ChromiumDownloadMetadataReader::queryDownload(database, partial, partial.chopped(11));
        total = info ? info->totalBytes : 0;
        benchmark::DoNotOptimize(total);
    });
    state.counters["total"] = static_cast<double>(total);
}
BENCHMARK(BM_BrowserHistoryQueryOver10000Rows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
