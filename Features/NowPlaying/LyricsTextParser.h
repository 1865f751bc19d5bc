#pragma once

// Lyrics texts into lines: timed lyrics in the LRC line format ("[mm:ss.xx]"
// tags, several per line allowed, metadata tags skipped, no offset applied),
// sorted by time; plain lyrics line by line without blank lines.

#include "TrackLyrics.h"

namespace larkspire::LyricsTextParser {

QList<LyricLine> parseSyncedLyrics(const std::optional<QString>& text);
QList<LyricLine> parsePlainLyrics(const std::optional<QString>& text);
// The lines of a text, cut at every line-break character (a CR LF pair gives an empty line too).
QStringList splitLines(const QString& text);

} // namespace larkspire::LyricsTextParser
