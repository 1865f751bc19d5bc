#pragma once

// Decoded artwork with its palette, published together so a view never shows
// one artwork tinted by another's colours. No image: the fallback palette.

#include "Features/NowPlaying/Artwork/NowPlayingArtworkPalette.h"

#include <QImage>

namespace larkspire {

struct NowPlayingArtwork {
    QImage image;
    NowPlayingArtworkPalette palette = NowPlayingArtworkPalette::fallback();
};

} // namespace larkspire
