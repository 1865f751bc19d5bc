// The saved recording's hot path: the first picture of a 1080p H.264 movie,
// read with the movie module itself (open, find the stream, decode the key
// frame, scale it to the card's 800-pixel bound), and its length.

#include "Platform/Linux/OnDemandMovieFiles.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

// Ten seconds of ffmpeg's test pattern at 1920 × 1080, 30 frames a second.
QString fullHdMovie(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("recording.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("testsrc2=size=1920x1080:rate=30"), QStringLiteral("-t"),
            QStringLiteral("10"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"), QStringLiteral("-y"), path});
    ffmpeg.waitForFinished(120000);
    return path;
}

void firstFrameOfFullHdMovie(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = fullHdMovie(folder);
    const OnDemandMovieFiles movies {QStringLiteral(LARKSPIRE_MOVIE_MODULE)};
    for (auto _ : state) {
        const QImage picture = movies.frame(path, 0, QSize(800, 800));
        if (picture.isNull()) {
            state.SkipWithError("no picture");
            return;
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(firstFrameOfFullHdMovie)->Unit(benchmark::kMillisecond)->Iterations(20);

void lengthOfFullHdMovie(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = fullHdMovie(folder);
    const OnDemandMovieFiles movies {QStringLiteral(LARKSPIRE_MOVIE_MODULE)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(movies.duration(path));
    }
}
BENCHMARK(lengthOfFullHdMovie)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
