#pragma once

// The identity of a track for lyrics: normalised title, artist and album and
// the duration in whole seconds, joined by "|". A "|" or "\" inside a text is
// escaped with "\", so two different tracks never share a key ("A|B" by "C"
// and "A" by "B|C" differ).

#include "NowPlayingSnapshot.h"

#include <optional>

namespace larkspire::LyricsLookupKey {

// Trimmed, folded in case and diacritics (É and é are e), U+2019 as an apostrophe.
QString normalized(const QString& text);
// None when the trimmed title or artist is empty.
std::optional<QString> of(const NowPlayingSnapshot& snapshot);
// Seconds rounded, halves away from zero; 0 for a time that is not finite or out of range.
qint64 wholeSeconds(double seconds);

} // namespace larkspire::LyricsLookupKey
