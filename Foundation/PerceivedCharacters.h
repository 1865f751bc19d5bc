#pragma once

// Counting and cutting text by user-perceived characters (grapheme
// clusters), so that a flag or an accented letter is never split.

#include <QString>

namespace larkspire {

struct PerceivedCharacters {
    static int count(const QString& text);
    // The first `count` characters of `text`, or all of it.
    static QString prefix(const QString& text, int count);
    // `text` without its last character; empty stays empty.
    static QString withoutLast(const QString& text);
};

} // namespace larkspire
