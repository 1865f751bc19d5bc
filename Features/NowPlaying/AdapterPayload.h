#pragma once

// One line of the adapter's stream: {"type": "data", "payload": {...}}. Every
// payload key is optional (missing and null alike); a key of another JSON type
// than its own makes the whole line undecodable.

#include "NowPlayingPlaybackSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace larkspire {

struct AdapterPayload {
    std::optional<qint64> processIdentifier;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> parentApplicationBundleIdentifier;
    std::optional<bool> playing;
    std::optional<QString> title;
    std::optional<QString> artist;
    std::optional<QString> album;
    std::optional<double> duration;
    std::optional<qint64> durationMicros;
    std::optional<double> elapsedTime;
    std::optional<qint64> elapsedTimeMicros;
    std::optional<double> elapsedTimeNow;
    std::optional<qint64> elapsedTimeNowMicros;
    std::optional<double> playbackRate;
    std::optional<qint64> shuffleMode;
    std::optional<qint64> repeatMode;
    // "artworkData", decoded from its Base64 (characters outside the alphabet are skipped).
    std::optional<QByteArray> artworkData;
    // The MPRIS name of the player the line describes.
    std::optional<QString> mprisBusName;
    // The player's name for people.
    std::optional<QString> applicationName;

    // Seconds: "duration", else "durationMicros", else 0.
    double length() const;
    // Seconds: the first of "elapsedTime", "elapsedTimeMicros", "elapsedTimeNow", "elapsedTimeNowMicros", else 0.
    double position() const;
    // A text, artwork (even empty), a positive length or position.
    bool isActive() const;
    // The source the snapshot gets: none without a preferred identifier and a positive process id.
    std::optional<NowPlayingPlaybackSource> source() const;
    // As the snapshot's application refresh key, leaving out texts that are absent.
    QString playbackFavoriteRefreshKey() const;
};

struct AdapterStreamMessage {
    // Absent "type" counts as "data".
    bool isData = true;
    // Absent or null: nothing plays.
    std::optional<AdapterPayload> payload;

    // None when the line is not a message of the stream.
    static std::optional<AdapterStreamMessage> decode(QByteArrayView line);
};

} // namespace larkspire
