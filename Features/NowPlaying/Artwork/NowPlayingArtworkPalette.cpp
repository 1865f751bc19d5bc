/*
 * Holds the grey fallback palette and the tolerant comparison that operator== applies to both
 * colours. Equality here is closeness: two palettes can each equal a third without equalling each
 * other.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkPalette.h"

#include <cmath>

namespace larkspire {

namespace {

// The desktop's neutral grey of dark surfaces.
constexpr double kGreyRed = 142.0 / 255.0;
constexpr double kGreyBlue = 147.0 / 255.0;

} // namespace

const NowPlayingArtworkPalette& NowPlayingArtworkPalette::fallback()
{
    static const NowPlayingArtworkPalette palette {
        QColor::fromRgbF(kGreyRed, kGreyRed, kGreyBlue, 0.36f), QColor::fromRgbF(kGreyRed, kGreyRed, kGreyBlue, 0.6f)};
    return palette;
}

bool NowPlayingArtworkPalette::isApproximatelyEqual(const QColor& a, const QColor& b, double maximumDifference)
{
    // An invalid colour equals nothing, not even another invalid one, so a default-constructed
    // palette is unequal to itself.
    if (!a.isValid() || !b.isValid()) {
        return false;
    }
    // Both go to RGB first, so a colour built from hue and saturation compares by the same
    // channels.
    const QColor first = a.toRgb();
    const QColor second = b.toRgb();
    // QColor keeps 16 bits a channel: a difference of exactly the maximum,
    // rounded there, still counts as equal.
    constexpr double channelStep = 2.0 / 65535.0;
    // With a maximum of 0.002 the limit becomes about 0.00203.
    const auto close = [maximumDifference](float x, float y) {
        return std::abs(double(x) - double(y)) <= maximumDifference + channelStep;
    };
    return close(first.redF(), second.redF()) && close(first.greenF(), second.greenF())
        && close(first.blueF(), second.blueF()) && close(first.alphaF(), second.alphaF());
}

bool NowPlayingArtworkPalette::operator==(const NowPlayingArtworkPalette& other) const
{
    return isApproximatelyEqual(equalizerBaseColor, other.equalizerBaseColor, tolerance)
        && isApproximatelyEqual(equalizerHighlightColor, other.equalizerHighlightColor, tolerance);
}

} // namespace larkspire
