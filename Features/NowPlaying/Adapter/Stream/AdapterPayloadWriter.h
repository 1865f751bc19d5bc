#pragma once

// One MPRIS player as a line of the adapter's stream: {"type": "data",
// "payload": {...}} with the keys the service reads, or without "payload"
// when nothing plays. A property of another type than MPRIS gives it is left
// out, so one bad field never costs the others.

#include "MprisPlayer.h"

#include <QByteArray>

#include <optional>

namespace larkspire::adapter::AdapterPayloadWriter {

// The line, ended by a line feed; `player` none: nothing plays.
QByteArray line(const MprisPlayer* player, const std::optional<QByteArray>& artwork);
// The application identifier the program compares: Spotify's "spotify" entry
// is "com.spotify.client", the YouTube Music client's "youtube-music" is
// "com.github.th-ch.youtube-music"; any other entry stands as it is. Without
// an entry, the bus name's own part ("mpv" of org.mpris.MediaPlayer2.mpv.instance42).
// None when what is left holds other characters than letters, digits, ".", "_" and "-".
std::optional<QString> applicationIdentifier(const QString& desktopEntry, const QString& busName);
// The player's name for people: its MPRIS "Identity", else the Name of its
// desktop entry among the desktop's applications; empty when neither has one.
QString applicationName(const MprisPlayer& player);
// The "mpris:artUrl" of the player's metadata; empty without one.
QString artworkUrl(const MprisPlayer& player);

} // namespace larkspire::adapter::AdapterPayloadWriter
