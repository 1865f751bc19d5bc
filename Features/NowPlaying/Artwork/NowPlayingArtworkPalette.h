#pragma once

// The two tints of the equaliser bars, taken from the artwork: a calmer base
// colour and a lighter, more opaque highlight. Two palettes are equal when
// every sRGB channel of both colours differs by at most 0.002, so a palette
// computed again from the same artwork compares equal.

#include <QColor>
#include <QObject>

namespace larkspire {

struct NowPlayingArtworkPalette {
    Q_GADGET
    Q_PROPERTY(QColor equalizerBaseColor MEMBER equalizerBaseColor)
    Q_PROPERTY(QColor equalizerHighlightColor MEMBER equalizerHighlightColor)

public:
    static constexpr double tolerance = 0.002;

    QColor equalizerBaseColor;
    QColor equalizerHighlightColor;

    // Grey at alpha 0.36 and 0.6: no artwork, or artwork that cannot be read.
    static const NowPlayingArtworkPalette& fallback();
    static bool isApproximatelyEqual(const QColor& a, const QColor& b, double maximumDifference);

    bool operator==(const NowPlayingArtworkPalette& other) const;
};

} // namespace larkspire
