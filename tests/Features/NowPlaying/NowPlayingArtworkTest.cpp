/*
 * Follows artwork from encoded bytes to what the player shows: decoding within size limits,
 * averaging the pixels into a pair of equalizer colours, delivering image and palette together,
 * and blurring a small copy. The images are painted and encoded in memory, so no files are needed.
 * Decoding and colour rules are checked by direct calls. The processor answers later through the
 * event loop, so its test first waits for the work to finish and then for the delivery.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkBlurProcessor.h"
#include "Features/NowPlaying/Artwork/NowPlayingArtworkDecoder.h"
#include "Features/NowPlaying/Artwork/NowPlayingArtworkPaletteExtractor.h"
#include "Features/NowPlaying/Artwork/NowPlayingArtworkProcessor.h"
#include "NowPlayingTestSupport.h"

#include "Shared/Runtime/ImageDecodeLimits.h"
#include "Support/DeclaredPng.h"
#include "Support/LogRecorder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QList>
#include <QPainter>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// PNG by default because it loses nothing, which lets a test compare exact pixel colours after
// decoding.
QByteArray encoded(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

void expectColour(const QColor& colour, double red, double green, double blue, double alpha)
{
    // One step of an 8-bit channel is about 0.0039, so the tolerance allows for rounding but not
    // for a whole step.
    EXPECT_NEAR(colour.redF(), red, 0.003);
    EXPECT_NEAR(colour.greenF(), green, 0.003);
    EXPECT_NEAR(colour.blueF(), blue, 0.003);
    EXPECT_NEAR(colour.alphaF(), alpha, 0.003);
}

void expectHsv(const QColor& colour, double hue, double saturation, double value, double alpha)
{
    // The comparison does not wrap around: a red with hue 0.999 would fail against 0.
    EXPECT_NEAR(colour.hsvHueF(), hue, 0.003);
    EXPECT_NEAR(colour.hsvSaturationF(), saturation, 0.003);
    EXPECT_NEAR(colour.valueF(), value, 0.003);
    EXPECT_NEAR(colour.alphaF(), alpha, 0.003);
}

TEST(NowPlayingArtworkPalette, greyArtworkGivesLightGreyTints)
{
    // Black is lifted to 0.70 and white is held at 0.92, so the base tint is a light grey at both
    // ends.
    const auto black = NowPlayingArtworkPaletteExtractor::palette(filled({8, 8}, Qt::black));
    expectColour(black.equalizerBaseColor, 0.70, 0.70, 0.70, 0.72);
    expectColour(black.equalizerHighlightColor, 0.82, 0.82, 0.82, 0.95);
    const auto white = NowPlayingArtworkPaletteExtractor::palette(filled({8, 8}, Qt::white));
    expectColour(white.equalizerBaseColor, 0.92, 0.92, 0.92, 0.72);
    expectColour(white.equalizerHighlightColor, 1.0, 1.0, 1.0, 0.95);
}

TEST(NowPlayingArtworkPalette, colouredArtworkGivesABrightTintOfItsHue)
{
    // Full red is held at saturation 0.92 and value 0.94. The highlight has 0.74 of the base's
    // saturation, 0.92 x 0.74 = 0.6808, and 0.12 more value, which stops at 1.0.
    const auto red = NowPlayingArtworkPaletteExtractor::palette(filled({8, 8}, Qt::red));
    expectHsv(red.equalizerBaseColor, 0, 0.92, 0.94, 0.88);
    expectHsv(red.equalizerHighlightColor, 0, 0.6808, 1.0, 1.0);

    // The lower ends: saturation 0.1 is raised to 0.42 and value 0.2 to 0.58. The highlight
    // follows as before, with 0.42 x 0.74 = 0.3108 and 0.58 + 0.12 = 0.70.
    const auto dull = NowPlayingArtworkPaletteExtractor::normalizePalette(QColor::fromHsvF(0.5f, 0.1f, 0.2f));
    expectHsv(dull.equalizerBaseColor, 0.5, 0.42, 0.58, 0.88);
    expectHsv(dull.equalizerHighlightColor, 0.5, 0.3108, 0.70, 1.0);

    // Saturation 0.08 is already colour.
    const auto edge = NowPlayingArtworkPaletteExtractor::normalizePalette(QColor::fromHsvF(0.25f, 0.08f, 0.5f));
    // The opacity tells which way was taken: coloured artwork gives 0.88, grey artwork 0.72.
    EXPECT_NEAR(edge.equalizerBaseColor.alphaF(), 0.88, 0.003);
}

TEST(NowPlayingArtworkPalette, averagesEveryPixelInLinearLight)
{
    // Half black, half white: a linear mean of 0.5 reads back as sRGB 188.
    QImage halves = filled({10, 4}, Qt::black);
    // The painter is a temporary that ends with this statement, so the image is finished before it
    // is read.
    QPainter(&halves).fillRect(QRect(5, 0, 5, 4), Qt::white);
    const std::optional<QColor> average = NowPlayingArtworkPaletteExtractor::averageColor(halves);
    ASSERT_TRUE(average);
    // Linear 0.5 encodes to about 0.735, and 0.735 x 255 is about 188. Averaging the stored values
    // directly would give about 128.
    EXPECT_EQ(average->red(), 188);
    EXPECT_EQ(average->alpha(), 255);
    EXPECT_FALSE(NowPlayingArtworkPaletteExtractor::averageColor(QImage()));
}

TEST(NowPlayingArtworkPalette, equalWithinTwoThousandthsInEveryChannel)
{
    const NowPlayingArtworkPalette palette {
        QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.5f), QColor::fromRgbF(0.2f, 0.3f, 0.4f)};
    NowPlayingArtworkPalette near = palette;
    // Red, green and opacity are each off by 0.002, in both directions, and still count as equal.
    near.equalizerBaseColor = QColor::fromRgbF(0.502f, 0.498f, 0.5f, 0.502f);
    EXPECT_EQ(near, palette);
    NowPlayingArtworkPalette far = palette;
    // One channel of one colour, 0.0021 away, is enough to make the palettes differ.
    far.equalizerHighlightColor = QColor::fromRgbF(0.2f, 0.3021f, 0.4f);
    EXPECT_NE(far, palette);
    // Palettes of invalid colours are not equal even to each other.
    EXPECT_NE(NowPlayingArtworkPalette({QColor(), QColor()}), NowPlayingArtworkPalette({QColor(), QColor()}));
}

// One input and its outcome. "decodes" settles both checks: an image with its own palette, or no
// image with the fallback one.
struct ArtworkFixture {
    const char* name;
    QByteArray data;
    bool decodes;
};

TEST(NowPlayingArtworkDecoder, fixturesGiveAnImageAndPaletteOrTheFallback)
{
    testing::LogRecorder log("larkspire.feature.nowplaying");
    // Sets the limit of the whole process first, so the last check can tell whether decoding
    // artwork changed it.
    ImageDecodeLimits::applyProcessLimit();
    QImage painted = filled({64, 48}, QColor(30, 90, 200));
    QPainter(&painted).fillRect(QRect(0, 0, 16, 48), QColor(240, 200, 40));
    // The corrupt entry keeps the first 60 bytes of a real PNG, so it is recognised and fails only
    // later. The bomb declares 65535 x 65535 pixels, about 17 GB at four bytes each, and has to be
    // refused by its declared size before memory is taken.
    const QList<ArtworkFixture> fixtures {
        {"normal png", encoded(painted), true},
        {"one pixel", encoded(filled({1, 1}, QColor(200, 20, 20))), true},
        {"jpeg", encoded(painted, "JPG"), true},
        {"corrupt", encoded(painted).left(60) + QByteArray(40, '\x7f'), false},
        {"not an image", QByteArray("<html>artwork</html>"), false},
        {"decode bomb", testing::declaredPng(65535, 65535), false},
        {"empty", QByteArray(), false},
    };
    for (const ArtworkFixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const NowPlayingArtwork artwork = NowPlayingArtworkProcessor::artworkOf(fixture.data);
        EXPECT_EQ(!artwork.image.isNull(), fixture.decodes);
        EXPECT_EQ(artwork.palette == NowPlayingArtworkPalette::fallback(), !fixture.decodes);
    }
    EXPECT_TRUE(log.contains(QStringLiteral("declares 65535 x 65535 pixels")));
    // Artwork keeps to its own limit and leaves the process's to the converter's large photos.
    EXPECT_EQ(QImageReader::allocationLimit(), ImageDecodeLimits::processMegabytes);
}

TEST(NowPlayingArtworkProcessor, deliversImageAndPaletteTogetherAndDropsStaleResults)
{
    // Declared before the processor, whose callback writes to it, so it outlives the processor.
    QList<NowPlayingArtwork> delivered;
    NowPlayingArtworkProcessor processor([&](const NowPlayingArtwork& artwork) { delivered.append(artwork); });

    processor.process(encoded(filled({32, 32}, Qt::red)));
    processor.process(encoded(filled({32, 32}, Qt::blue)));
    // Waits for the work only; the result still has to come through the event loop, hence the
    // second wait.
    processor.waitUntilIdle();
    ASSERT_TRUE(testing::waitUntil([&] { return !delivered.isEmpty(); }));
    // The red request was replaced before its answer arrived: only blue comes.
    QCoreApplication::processEvents();
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.first().image.pixelColor(0, 0), QColor(Qt::blue));
    // A uniform image has the same average at any size, so one blue pixel gives the expected
    // palette.
    EXPECT_EQ(delivered.first().palette, NowPlayingArtworkPaletteExtractor::palette(filled({1, 1}, Qt::blue)));

    processor.process(encoded(filled({32, 32}, Qt::green)));
    // Taking the artwork away replaces a pending request just like new artwork, and is itself
    // delivered: an empty image with the fallback palette.
    processor.process(std::nullopt);
    processor.waitUntilIdle();
    ASSERT_TRUE(testing::waitUntil([&] { return delivered.size() == 2; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(delivered.size(), 2);
    EXPECT_TRUE(delivered.last().image.isNull());
    EXPECT_EQ(delivered.last().palette, NowPlayingArtworkPalette::fallback());
}

TEST(NowPlayingArtworkBlurProcessor, shrinksToTheWorkingSizeBlursAndKeepsResults)
{
    NowPlayingArtworkBlurProcessor processor;
    // The longer side becomes 160 and the other follows: 1000 x 500 gives 160 x 80. A smaller
    // image is enlarged in the same way, as the next line shows.
    EXPECT_EQ(processor.blurredImage(filled({1000, 500}, Qt::red), 60, 1.0)->size(), QSize(160, 80));
    EXPECT_EQ(processor.blurredImage(filled({100, 100}, Qt::red), 60, 1.0)->size(), QSize(160, 160));
    EXPECT_FALSE(processor.blurredImage(QImage(), 60, 1.0));
    // The radius is kept between 8 and 32.
    EXPECT_DOUBLE_EQ(NowPlayingArtworkBlurProcessor::gaussianRadius(200), 32);
    EXPECT_DOUBLE_EQ(NowPlayingArtworkBlurProcessor::gaussianRadius(10), 8);

    const QImage artwork = filled({64, 64}, QColor(200, 80, 60));
    // The radius counts to one decimal, so 12.34 and 12.26 are both 12.3 and share a result.
    EXPECT_EQ(NowPlayingArtworkBlurProcessor::cacheKey(artwork, 12.34, 1.45),
        NowPlayingArtworkBlurProcessor::cacheKey(artwork, 12.26, 1.45));
    const QImage first = *processor.blurredImage(artwork, 12.34, 1.45);
    // A QImage keeps its cache key when it is shared, so equal keys mean the stored result was
    // handed out and not blurred anew.
    EXPECT_EQ(processor.blurredImage(artwork, 12.26, 1.45)->cacheKey(), first.cacheKey());
    // A copy with the same pixels is another artwork.
    EXPECT_NE(processor.blurredImage(artwork.copy(), 12.34, 1.45)->cacheKey(), first.cacheKey());

    // A uniform image stays uniform (the edges repeat); saturation moves colours away from grey.
    const QColor plain = processor.blurredImage(artwork, 60, 1.0)->pixelColor(0, 0);
    EXPECT_EQ(plain, QColor(200, 80, 60));
    const QColor strong = first.pixelColor(80, 80);
    // With saturation 1.45 the strongest channel rises above 200 and the weaker green falls below
    // 80. At 1.0 above, the colour came back unchanged.
    EXPECT_GT(strong.red(), 200);
    EXPECT_LT(strong.green(), 80);
}

} // namespace
} // namespace larkspire
