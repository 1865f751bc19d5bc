// The file shelf's and the basket's hot paths: one drag step through the
// shake detector (every left-button drag step on the desktop runs it), the
// text recognition of a 2560 × 1600 screenshot with the recognition module
// itself, and how soon a recognition under way ends once it is cancelled.

#include "Features/FileShelf/Basket/DragShakeDetector.h"
#include "Features/FileShelf/CancellableFileShelfTextRecognizer.h"
#include "Features/FileShelf/FileShelfInspector.h"
#include "Platform/Linux/OnDemandImageTextRecognition.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <thread>

using namespace larkspire;

namespace {

// A jittery drag: small steps back and forth, a shake every few dozen samples.
void shakeDetectorSample(benchmark::State& state)
{
    DragShakeDetector detector;
    double time = 0;
    double x = 500;
    int step = 0;
    int shakes = 0;
    for (auto _ : state) {
        time += 0.004;
        x += (step++ / 12) % 2 == 0 ? 4 : -4;
        shakes += detector.add(x, time) ? 1 : 0;
        benchmark::DoNotOptimize(shakes);
    }
    state.counters["shakes"] = shakes;
}
BENCHMARK(shakeDetectorSample);

const OnDemandImageTextRecognition& fileShelfBenchRecognition()
{
    static const OnDemandImageTextRecognition recognition {QStringLiteral(LARKSPIRE_OCR_MODULE)};
    return recognition;
}

// A screenshot-sized page of 24 lines of text.
QString fileShelfBenchScreenshot(const QTemporaryDir& folder)
{
    QImage image(2560, 1600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(36);
    painter.setFont(font);
    for (int line = 0; line < 24; ++line) {
        painter.drawText(QPoint(80, 80 + line * 60),
            QStringLiteral("Line %1: the quarterly figures arrive on Thursday, with the notes.").arg(line));
    }
    painter.end();
    const QString path = folder.filePath(QStringLiteral("screenshot.png"));
    image.save(path);
    return path;
}

void recognizeScreenshot(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = fileShelfBenchScreenshot(folder);
    for (auto _ : state) {
        CancellableFileShelfTextRecognizer recognizer(fileShelfBenchRecognition());
        FileShelfInspection inspection = FileShelfInspector::inspect(path, recognizer);
        if (inspection.metadata.ocrStatus != FileShelfOCRStatus::ready) {
            state.SkipWithError("no text was read");
        }
        benchmark::DoNotOptimize(inspection);
    }
}
BENCHMARK(recognizeScreenshot)->Unit(benchmark::kMillisecond)->Iterations(3);

// From cancel() to the inspection's return, cancelled 0.5 s into the recognition.
void cancelRecognition(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = fileShelfBenchScreenshot(folder);
    for (auto _ : state) {
        CancellableFileShelfTextRecognizer recognizer(fileShelfBenchRecognition());
        QElapsedTimer sinceCancel;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            sinceCancel.start();
            recognizer.cancel();
        });
        const FileShelfInspection inspection = FileShelfInspector::inspect(path, recognizer);
        canceller.join();
        state.SetIterationTime(double(sinceCancel.nsecsElapsed()) / 1e9);
        if (inspection.metadata.ocrStatus != FileShelfOCRStatus::failed) {
            state.SkipWithError("the recognition was not cancelled");
        }
    }
}
BENCHMARK(cancelRecognition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
