#pragma once

// The now-playing values as the player views read them from the view model:
//
//   required property NowPlayingViewModel viewModel
//   text: viewModel.snapshot.title
//
// They are made by the view model only; QML sees them as anonymous value types.

#include "Features/NowPlaying/Artwork/NowPlayingArtworkPalette.h"
#include "NowPlayingSnapshot.h"
#include "TrackLyrics.h"

#include "Platform/AudioOutputRouting.h"

#include <QQmlEngine>

namespace larkspire::qml {

struct NowPlayingSnapshotForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NowPlayingSnapshot)
    QML_ANONYMOUS
};

struct NowPlayingArtworkPaletteForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NowPlayingArtworkPalette)
    QML_ANONYMOUS
};

struct NowPlayingLyricsStateForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::NowPlayingLyricsState)
    QML_ANONYMOUS
};

struct AudioOutputRouteForeign {
    Q_GADGET
    QML_FOREIGN(larkspire::AudioOutputRoute)
    QML_ANONYMOUS
};

} // namespace larkspire::qml
