#pragma once

// The artwork palette: the artwork's average colour (in linear light, as a
// compositor blends), pushed into a range that stays readable on the dark
// player surfaces. Greyish artwork gives light grey tints, coloured artwork a
// saturated, bright tint of its hue. It never fails: an image without pixels
// gives the fallback palette. Reentrant: it runs on the artwork worker.

#include "Features/NowPlaying/Artwork/NowPlayingArtworkPalette.h"

#include <QColor>
#include <QImage>

#include <optional>

namespace larkspire {

class NowPlayingArtworkPaletteExtractor {
public:
    NowPlayingArtworkPaletteExtractor() = delete;

    static NowPlayingArtworkPalette palette(const QImage& artwork);
    // The mean of every pixel, read back as 8-bit sRGB with premultiplied
    // alpha; none for an image without pixels.
    static std::optional<QColor> averageColor(const QImage& image);
    static NowPlayingArtworkPalette normalizePalette(const QColor& average);
};

} // namespace larkspire
