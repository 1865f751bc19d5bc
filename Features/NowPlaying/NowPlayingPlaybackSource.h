#pragma once

// The application behind a now-playing snapshot.

#include <QString>

#include <optional>

namespace larkspire {

struct NowPlayingPlaybackSource {
    std::optional<QString> bundleIdentifier;
    std::optional<QString> parentBundleIdentifier;
    std::optional<qint64> processIdentifier;
    // The player's MPRIS name on the session bus ("org.mpris.MediaPlayer2.mpv"):
    // the one player commands go to.
    std::optional<QString> playerBusName;
    // The player's name for people (its MPRIS Identity, else its desktop entry's Name).
    std::optional<QString> applicationName;

    // The trimmed parent identifier when it is not empty, else the trimmed own one, else none.
    std::optional<QString> preferredBundleIdentifier() const;
    // The application keeps a favourite of its own that the program can set.
    bool supportsFavoriteCommand() const;

    bool operator==(const NowPlayingPlaybackSource&) const = default;
};

namespace NowPlayingApplications {
inline const QString appleMusic = QStringLiteral("com.apple.Music");
inline const QString spotify = QStringLiteral("com.spotify.client");
// The desktop YouTube Music client, as the adapter names it from its desktop entry.
inline const QString youtubeMusic = QStringLiteral("com.github.th-ch.youtube-music");
} // namespace NowPlayingApplications

} // namespace larkspire
