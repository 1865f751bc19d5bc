// The now-playing artwork road: the palette of a decoded 3000 x 3000 artwork
// (the work the artwork worker does off the main thread after decoding), and
// the whole request from JPEG bytes to image and palette for comparison.

#include "Features/NowPlaying/Artwork/NowPlayingArtworkPaletteExtractor.h"
#include "Features/NowPlaying/Artwork/NowPlayingArtworkProcessor.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace larkspire;

// A square of colourful gradients, as decoded artwork comes (RGB32).
QImage artwork(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, QColor(220, 60, 40));
    gradient.setColorAt(0.5, QColor(40, 120, 220));
    gradient.setColorAt(1, QColor(250, 200, 60));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(side / 4, side / 4, side / 2, side / 2), QColor(20, 20, 30, 160));
    return image;
}

void paletteOf3000SquareArtwork(benchmark::State& state)
{
    const QImage image = artwork(3000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NowPlayingArtworkPaletteExtractor::palette(image));
    }
}
BENCHMARK(paletteOf3000SquareArtwork)->Unit(benchmark::kMillisecond);

void decodeAndPaletteOf3000SquareJpeg(benchmark::State& state)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    artwork(3000).save(&buffer, "JPG", 90);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NowPlayingArtworkProcessor::artworkOf(bytes));
    }
}
BENCHMARK(decodeAndPaletteOf3000SquareJpeg)->Unit(benchmark::kMillisecond);

} // namespace
