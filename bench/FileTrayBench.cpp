// The file tray at 1,000 items, on the main thread as the program runs it:
// one change of an item (its metadata stored), which rebuilds the item and
// rewrites the whole stored list; and one pass over the references that
// looks for moved files (a file-system question per item, nothing moved).

#include "Features/FileTray/FileTrayViewModel.h"
#include "tests/Support/InMemoryUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

constexpr int trayBenchItems = 1000;

struct TrayBenchFixture {
    TrayBenchFixture()
    {
        QList<QUrl> files;
        for (int n = 0; n < trayBenchItems; ++n) {
            const QString path = folder.filePath(QStringLiteral("file %1.png").arg(n));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write("png");
            }
            files.append(QUrl::fromLocalFile(path));
        }
        tray.add(files);
        metadata.contentTypeIdentifier = QStringLiteral("public.png");
        metadata.byteCount = 3;
        metadata.ocrStatus = FileShelfOCRStatus::noText;
    }

    QTemporaryDir folder;
    testing::InMemoryUserDefaults defaults;
    FileTrayViewModel tray {defaults, QUrl::fromLocalFile(folder.filePath(QStringLiteral("Tray/")))};
    FileShelfMetadata metadata;
};

void BM_TrayRewriteOf1000Items(benchmark::State& state)
{
    TrayBenchFixture fixture;
    int n = 0;
    for (auto _ : state) {
        fixture.metadata.ocrCharacterCount = ++n;
        fixture.tray.setMetadata(fixture.metadata, fixture.tray.items().at(n % trayBenchItems).id);
    }
    state.counters["items"] = static_cast<double>(fixture.tray.count());
}
BENCHMARK(BM_TrayRewriteOf1000Items)->Unit(benchmark::kMillisecond);

void BM_TrayRelinkPassOver1000Items(benchmark::State& state)
{
    TrayBenchFixture fixture;
    for (auto _ : state) {
        fixture.tray.relinkMovedReferences();
    }
}
BENCHMARK(BM_TrayRelinkPassOver1000Items)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
