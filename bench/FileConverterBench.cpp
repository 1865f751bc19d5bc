// The converter's look at a chosen file (its kind, then the format to preselect), as the view model asks for
// every pick; the process runner's own cost around /usr/bin/true, beside a bare spawn and a QProcess of it; and
// a 12-megapixel JPEG written as PNG.

#include "Features/FileConverter/Services/FileConverterImageEncoder.h"
#include "Features/FileConverter/Services/FileConverterProcessRunner.h"
#include "Features/FileConverter/Services/FileConverterService.h"
#include "Platform/InactiveSaveLocationChooser.h"
#include "Platform/Linux/OnDemandImageCodecs.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

namespace larkspire {
namespace {

// One file of each kind, by its argument: an image, a movie, a song, an archive, a text file and a PNG under a
// name that tells nothing, the last two told by their contents.
void BM_FileConverterKindAndDefaultFormat(benchmark::State& state)
{
    QTemporaryDir folder;
    const QStringList names {QStringLiteral("photo.heic"), QStringLiteral("clip.mov"), QStringLiteral("song.m4a"),
        QStringLiteral("backup.tar.gz"), QStringLiteral("notes.txt"), QStringLiteral("picture.unknown")};
    const QString& name = names.at(state.range(0));
    QFile file(folder.filePath(name));
    if (name.endsWith(QLatin1String(".unknown"))) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(file.fileName(), "PNG");
    } else {
        file.open(QIODevice::WriteOnly);
        file.write("contents");
        file.close();
    }
    const QUrl url = QUrl::fromLocalFile(file.fileName());
    InactiveSaveLocationChooser chooser;
    const OnDemandImageCodecs codecs {QStringLiteral(LARKSPIRE_IMAGE_CODECS_MODULE)};
    FileConverterService service(chooser, codecs);
    for (auto _ : state) {
        const FileConverterMediaKind kind = service.mediaKind(url, false);
        const FileConverterItem item {QUuid(), url, {}, QFileInfo(url.toLocalFile()).suffix().toUpper(), kind, false};
        benchmark::DoNotOptimize(service.defaultFormat(item));
    }
    state.SetLabel(name.toStdString());
}
BENCHMARK(BM_FileConverterKindAndDefaultFormat)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_FileConverterRunnerAroundTrue(benchmark::State& state)
{
    for (auto _ : state) {
        FileConverterCancellation cancellation;
        FileConverterProcessRunner::run(QStringLiteral("/usr/bin/true"), {}, std::nullopt, cancellation);
    }
}
BENCHMARK(BM_FileConverterRunnerAroundTrue)->Unit(benchmark::kMillisecond);

// What starting /usr/bin/true costs this machine without the runner: the floor the runner's figure stands on.
void BM_FileConverterBareSpawnOfTrue(benchmark::State& state)
{
    char path[] = "/usr/bin/true";
    char* arguments[] = {path, nullptr};
    char* environment[] = {nullptr};
    for (auto _ : state) {
        pid_t process = 0;
        if (::posix_spawn(&process, path, nullptr, nullptr, arguments, environment) != 0) {
            state.SkipWithError("posix_spawn failed");
            return;
        }
        int status = 0;
        ::waitpid(process, &status, 0);
    }
}
BENCHMARK(BM_FileConverterBareSpawnOfTrue)->Unit(benchmark::kMillisecond);

void BM_FileConverterQProcessOfTrue(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/true"), {});
        process.waitForFinished();
    }
}
BENCHMARK(BM_FileConverterQProcessOfTrue)->Unit(benchmark::kMillisecond);

void BM_FileConverterTwelveMegapixelJpegToPng(benchmark::State& state)
{
    QTemporaryDir folder;
    // 4000 × 3000 of gradients and noise, like a photo, not a flat fill that compresses to nothing.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator noise(12);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(noise.bounded(24));
            line[x] = qRgb((x / 16 + grain) & 0xFF, (y / 12 + grain) & 0xFF, ((x + y) / 28) & 0xFF);
        }
    }
    const QString source = folder.filePath(QStringLiteral("photo.jpg"));
    photo.save(source, "JPEG", 90);
    const FileConverterImageEncoding png {QStringLiteral("public.png"), std::nullopt};
    const OnDemandImageCodecs codecs {QStringLiteral(LARKSPIRE_IMAGE_CODECS_MODULE)};
    const FileConverterImageEncoder encoder(codecs);
    for (auto _ : state) {
        encoder.encodeImage(source, folder.filePath(QStringLiteral("photo.png")), png);
    }
}
BENCHMARK(BM_FileConverterTwelveMegapixelJpegToPng)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace larkspire
