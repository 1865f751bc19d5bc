#pragma once

// One observation of what plays: the track's texts, timing and artwork, the
// application that plays it and its shuffle, repeat and favourite state.
// Times are seconds; `refreshedAt` is a time of the program's monotonic clock
// (Scheduler::now()), the moment `elapsedTime` was true.

#include "NowPlayingPlaybackSource.h"
#include "NowPlayingRepeatMode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

struct NowPlayingSnapshot {
    static constexpr double playingThreshold = 0.001;

    QString title;
    QString artist;
    QString album;
    double duration = 0;
    double elapsedTime = 0;
    double playbackRate = 0;
    std::optional<QByteArray> artworkData;
    std::optional<NowPlayingPlaybackSource> playbackSource;
    bool isShuffled = false;
    NowPlayingRepeatMode repeatMode = NowPlayingRepeatMode::off;
    std::optional<bool> isFavorite;
    bool supportsFavorite = false;
    double refreshedAt = 0;

    bool isPlaying() const { return playbackRate > playingThreshold; }
    // A text, non-empty artwork or a positive duration.
    bool hasVisibleMetadata() const;
    // The position extrapolated to `time` with the rate, within 0 and a positive duration.
    double elapsedTimeAt(double time) const;
    NowPlayingSnapshot settingFavorite(bool value) const;

    // The trimmed title, artist and album joined by "|"; none when all are blank.
    std::optional<QString> favoriteTrackKey() const;
    // The preferred bundle identifier (when there is one), trimmed title, artist and album, joined by "|".
    QString applicationPlaybackRefreshKey() const;
    // Copies at `now`: play state flipped, another rate, another position.
    NowPlayingSnapshot togglingPlaybackState(double now) const;
    NowPlayingSnapshot settingPlaybackRate(double rate, double now) const;
    NowPlayingSnapshot settingElapsedTime(double seconds, double now) const;

    // Every field but refreshedAt.
    bool operator==(const NowPlayingSnapshot& other) const;
};

} // namespace larkspire
