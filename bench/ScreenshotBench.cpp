// The screenshot detection's three costs: from a screenshot file closed in the
// watched folder to its announcement (the file event's gathering, the
// debounce, the scan and the decode), the look at a folder of 5,000 entries
// that every scan makes on the main thread, and the take-in of a 5120 by 2880
// picture (decode, the tests, the 900-pixel preview).

#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Features/Screenshot/ScreenshotImages.h"
#include "Features/Screenshot/ScreenshotMonitorService.h"
#include "Features/Screenshot/ScreenshotSystemOverride.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveFileTreeWatching.h"
#include "Platform/InactiveMovieFiles.h"
#include "Platform/InactiveScreenCaptureSystemSettings.h"
#include "Platform/Linux/InotifyFileTreeWatching.h"
#include "Support/InMemoryUserDefaults.h"

#include "Percentiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace larkspire {
namespace {

// A home whose pictures folder holds "Screenshots", for the length of one benchmark.
struct BenchHome {
    // Must run before a service looks up its folders: the environment points into the temporary
    // folder, and user-dirs.dirs there places the pictures folder at $HOME/Pictures, the parent of
    // the path screenshots() returns. The file is flushed and closed when `dirs` goes out of
    // scope.
    BenchHome()
    {
        qputenv("HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/.local/share")).toUtf8());
        QDir().mkpath(screenshots());
        QDir().mkpath(folder.path() + QStringLiteral("/.config"));
        QFile dirs(folder.path() + QStringLiteral("/.config/user-dirs.dirs"));
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    }
    QString screenshots() const { return folder.path() + QStringLiteral("/Pictures/Screenshots"); }

    // Made before the constructor body uses its path; its destruction deletes the whole tree.
    QTemporaryDir folder;
};

// Member order matters: the override is built from `system` and `defaults`, and the service from
// everything above it, so `service` comes last and is destroyed first. The lambda captures `this`
// to hand out `movies`, so an instance must stay where it was built.
struct BenchService {
    explicit BenchService(FileTreeWatching& watching)
        : systemOverride(system, defaults),
          service({defaults, system, systemOverride, pasteboard, watching, scheduler,
              [this]() -> const MovieFiles& { return movies; }})
    {
    }

    testing::InMemoryUserDefaults defaults;
    InactiveScreenCaptureSystemSettings system;
    ScreenshotSystemOverride systemOverride;
    testing::FakePasteboard pasteboard;
    EventLoopScheduler scheduler;
    InactiveMovieFiles movies;
    ScreenshotMonitorService service;
};

// Encodes a pattern in memory that varies from pixel to pixel instead of one flat colour. At (300,
// 10) red is 300 % 256 = 44, green 10 and blue (300 ^ 10) % 256 = 38.
QByteArray screenshotPng(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void BM_ScreenshotFileCloseToAnnouncement(benchmark::State& state)
{
    BenchHome home;
    InotifyFileTreeWatching watching(0.3, InotifyFileTreeWatching::Reach::directEntries);
    BenchService bench(watching);
    bool announced = false;
    // Runs from the event processing in the wait loop below, and the flag it sets ends that loop.
    bench.service.onScreenshotCaptured = [&](const ScreenshotCapture&) { announced = true; };
    bench.service.startMonitoring(false);
    // Encoded once up front, so the samples include writing the bytes but not compressing them.
    const QByteArray png = screenshotPng({1920, 1080});
    int shot = 0;
    bench::timeEach(state, [&] {
        // Cleared before the file exists, so that the wait ends on an announcement made after this
        // point.
        announced = false;
        // The growing number gives each iteration a new file instead of rewriting an earlier one.
        QFile file(home.screenshots() + QStringLiteral("/Screenshot %1.png").arg(++shot));
        file.open(QIODevice::WriteOnly);
        file.write(png);
        // Closed explicitly because the close is the event being timed; otherwise the file would
        // stay open throughout the wait.
        file.close();
        QElapsedTimer waited;
        waited.start();
        // Events have to be processed here for the announcement to arrive. The 5 s limit keeps a
        // missing one from hanging the run.
        while (!announced && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    });
}
BENCHMARK(BM_ScreenshotFileCloseToAnnouncement)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ScreenshotScanOf5000Entries(benchmark::State& state)
{
    BenchHome home;
    for (int n = 0; n < 5000; ++n) {
        // Opening for writing creates an empty file, enough for a directory entry; the destructor
        // closes it on each pass.
        QFile file(home.screenshots() + QStringLiteral("/Screenshot %1.png").arg(n));
        file.open(QIODevice::WriteOnly);
    }
    InactiveFileTreeWatching watching;
    BenchService bench(watching);
    bench.service.startMonitoring(false);
    // With the inactive watcher in place, the timed scans are the ones requested here.
    bench::timeEach(state, [&] { bench.service.rescanNow(); });
}
BENCHMARK(BM_ScreenshotScanOf5000Entries)->Unit(benchmark::kMillisecond);

void BM_ScreenshotIngestOf5120x2880Png(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.png"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(screenshotPng({5120, 2880}));
    // Flushes the buffered bytes, so that the reads below find the complete picture.
    file.close();
    bench::timeEach(state, [&] {
        const QImage image = ScreenshotImages::read(path);
        // The second test runs only if the first passes, while the preview below is made either
        // way.
        benchmark::DoNotOptimize(
            ScreenshotImages::isValidPreviewImage(image) && ScreenshotImages::isMeaningfulImage(image));
        benchmark::DoNotOptimize(ScreenshotImages::previewImage(image));
    });
}
BENCHMARK(BM_ScreenshotIngestOf5120x2880Png)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
