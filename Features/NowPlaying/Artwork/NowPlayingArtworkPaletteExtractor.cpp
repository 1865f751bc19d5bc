/*
 * Reduces artwork to one average colour and derives two tints from it. averageColor() sums linear
 * light weighted by alpha, then encodes the mean back to sRGB; normalizePalette() takes that
 * colour to a grey or a coloured branch and limits its saturation and brightness. Apart from the
 * lookup table, built once on first use and then only read, the calls share no state.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkPaletteExtractor.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace larkspire {

namespace {

constexpr double kLinearScale = 65535.0;

double decodeSrgb(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double encodeSrgb(double value)
{
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
}

// 8-bit sRGB to linear light, scaled to 16 bits.
const std::array<std::uint32_t, 256>& linearTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries {};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Whole numbers from 0 to 65535 keep the sums in integers. Entry 128 is about 14146,
            // roughly a fifth of full light.
            entries[i] = static_cast<std::uint32_t>(std::lround(decodeSrgb(double(i) / 255.0) * kLinearScale));
        }
        return entries;
    }();
    return table;
}

// Raises to `low` first, then lowers to `high`.
double clamped(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

int byteOf(double value)
{
    return static_cast<int>(std::lround(clamped(value, 0, 1) * 255.0));
}

} // namespace

NowPlayingArtworkPalette NowPlayingArtworkPaletteExtractor::palette(const QImage& artwork)
{
    const std::optional<QColor> average = averageColor(artwork);
    return average ? normalizePalette(*average) : NowPlayingArtworkPalette::fallback();
}

std::optional<QColor> NowPlayingArtworkPaletteExtractor::averageColor(const QImage& image)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
        return std::nullopt;
    }
    // These two formats can be read directly as QRgb with straight alpha; any other is converted
    // first, premultiplied ones included, or the alpha weighting below would be applied twice.
    const bool isPlain = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage pixels = isPlain ? image : image.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull()) {
        return std::nullopt;
    }
    const auto& linear = linearTable();
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    std::uint64_t alpha = 0;
    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            // Format_RGB32 keeps 0xff in the alpha byte.
            const auto a = std::uint32_t(qAlpha(pixel));
            alpha += a;
            if (a == 255U) {
                red += linear[qRed(pixel)];
                green += linear[qGreen(pixel)];
                blue += linear[qBlue(pixel)];
            } else {
                // Weighted by alpha, so the colour hidden in a transparent pixel adds nothing. The
                // product is at most 65535 * 255, which fits in 32 bits.
                red += linear[qRed(pixel)] * a / 255U;
                green += linear[qGreen(pixel)] * a / 255U;
                blue += linear[qBlue(pixel)] * a / 255U;
            }
        }
    }
    const double count = double(width) * double(pixels.height());
    const double meanAlpha = double(alpha) / count / 255.0;
    // Keeps the division by the mean alpha below from dividing by zero. The result is a valid
    // colour, so normalizePalette() gives it light greys, not the fallback.
    if (meanAlpha <= 0) {
        return QColor::fromRgbF(0, 0, 0, 0);
    }
    // Colour matched back to sRGB on straight colour, then premultiplied again.
    const auto channel = [&](std::uint64_t sum) {
        // Dividing by the mean alpha undoes the weighting. With half the pixels opaque white and
        // half transparent, the weighted mean is 0.5 and the alpha 0.5, so the straight colour is
        // 1, and about 0.5 once premultiplied.
        const double straight = double(sum) / count / kLinearScale / meanAlpha;
        return byteOf(encodeSrgb(clamped(straight, 0, 1)) * meanAlpha);
    };
    return QColor(channel(red), channel(green), channel(blue), byteOf(meanAlpha));
}

NowPlayingArtworkPalette NowPlayingArtworkPaletteExtractor::normalizePalette(const QColor& average)
{
    // The alpha of the average is not read; transparency counts only through the darker
    // premultiplied channels.
    const QColor colour = average.toRgb();
    if (!colour.isValid()) {
        return NowPlayingArtworkPalette::fallback();
    }
    const double saturation = colour.hsvSaturationF();
    const double brightness = colour.valueF();
    // Too little saturation for its hue to mean much, so only brightness is used: 0.5 gives greys
    // of 0.70 and 0.82, 0.95 gives 0.92 and 1.0.
    if (saturation < 0.08) {
        const double white = clamped(brightness, 0.70, 0.92);
        const double light = std::min(white + 0.12, 1.0);
        return {QColor::fromRgbF(float(white), float(white), float(white), 0.72f),
            QColor::fromRgbF(float(light), float(light), float(light), 0.95f)};
    }
    // QColor reports a hue of -1 for a colour without one.
    const float hue = std::max(colour.hsvHueF(), 0.0f);
    // Saturation 0.5 and brightness 0.5 give 0.56 and, raised to the lower limit, 0.58; the
    // highlight then gets about 0.41 and 0.70.
    const double s = clamped(saturation * 1.12, 0.42, 0.92);
    const double b = clamped(brightness * 1.04, 0.58, 0.94);
    return {QColor::fromHsvF(hue, float(s), float(b), 0.88f),
        QColor::fromHsvF(hue, float(std::max(s * 0.74, 0.22)), float(std::min(b + 0.12, 1.0)), 1.0f)};
}

} // namespace larkspire
