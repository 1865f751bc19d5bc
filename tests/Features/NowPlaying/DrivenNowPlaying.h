#pragma once

// The now-playing view model over a snapshot source the caller drives, with no
// audio outputs, no lyrics and no player to bring to the front: what a view or
// a window of the player needs, monitoring from the start.
//
//   testing::DrivenNowPlaying nowPlaying(defaults, scheduler);
//   nowPlaying.source.report(track);
//   view.setProperty("viewModel", QVariant::fromValue(&nowPlaying.viewModel));

#include "Features/NowPlaying/FakeSnapshotSource.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"
#include "Features/NowPlaying/TrackLyrics.h"
#include "Platform/InactiveAudioOutputRouting.h"

namespace larkspire::testing {

class DrivenNowPlaying {
    class OpensNothing final : public PlaybackSourceOpening {
    public:
        void open(const NowPlayingPlaybackSource&) override { }
    };

    InactiveAudioOutputRouting outputs_;
    InactiveLyricsProvider lyrics_;
    OpensNothing opener_;

public:
    // `favorites` holds the favourite tracks.
    DrivenNowPlaying(UserDefaults& favorites, Scheduler& scheduler)
        : viewModel({.service = source,
              .audioOutputRouting = outputs_,
              .lyricsProvider = lyrics_,
              .favoritesStore = favorites,
              .scheduler = scheduler,
              .playbackSourceOpener = opener_})
    {
        viewModel.startMonitoring();
    }

    FakeSnapshotSource source;
    NowPlayingViewModel viewModel;
};

} // namespace larkspire::testing
