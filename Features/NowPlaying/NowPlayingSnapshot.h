#pragma once

// One observation of what plays: the track's texts, timing and artwork, the
// application that plays it and its shuffle, repeat and favourite state.
// Times are seconds; `refreshedAt` is a time of the program's monotonic clock
// (Scheduler::now()), the moment `elapsedTime` was true.

#include "NowPlayingPlaybackSource.h"
#include "NowPlayingRepeatMode.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

struct NowPlayingSnapshot {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString artist MEMBER artist)
    Q_PROPERTY(QString album MEMBER album)
    // The lines the players show: the title and artist, or their stand-ins when blank.
    Q_PROPERTY(QString displayTitle READ displayTitle)
    Q_PROPERTY(QString displayArtist READ displayArtist)
    Q_PROPERTY(double duration MEMBER duration)
    Q_PROPERTY(double elapsedTime MEMBER elapsedTime)
    Q_PROPERTY(double playbackRate MEMBER playbackRate)
    Q_PROPERTY(bool isPlaying READ isPlaying)
    Q_PROPERTY(bool hasArtwork READ hasArtwork)
    Q_PROPERTY(bool isShuffled MEMBER isShuffled)
    // "off", "one" or "all".
    Q_PROPERTY(QString repeatMode READ repeatModeName)
    // The player's own favourite flag; false when it reports none (hasFavoriteFlag).
    Q_PROPERTY(bool isFavorite READ isFavoriteFlag)
    Q_PROPERTY(bool hasFavoriteFlag READ hasFavoriteFlag)
    Q_PROPERTY(bool supportsFavorite MEMBER supportsFavorite)
    Q_PROPERTY(double refreshedAt MEMBER refreshedAt)
    // The playing application's preferred bundle identifier; empty when there is none.
    Q_PROPERTY(QString bundleIdentifier READ preferredBundleIdentifierText)
    // The key its lyrics are looked up by; empty when it has none.
    Q_PROPERTY(QString lyricsLookupKey READ lyricsLookupKeyText)

public:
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
    bool hasArtwork() const { return artworkData && !artworkData->isEmpty(); }
    QString repeatModeName() const;
    // The title as it stands unless blank, else the player's name, else "Unknown Track". The artist as it
    // stands unless blank; else empty when the player's name stands in for the title, else "Unknown Artist".
    QString displayTitle() const;
    QString displayArtist() const;
    bool isFavoriteFlag() const { return isFavorite.value_or(false); }
    bool hasFavoriteFlag() const { return isFavorite.has_value(); }
    QString preferredBundleIdentifierText() const;
    QString lyricsLookupKeyText() const;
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
    // Equal artwork bytes; the same shared bytes are equal without a comparison.
    static bool isSameArtwork(const std::optional<QByteArray>& a, const std::optional<QByteArray>& b);
};

} // namespace larkspire
