/*
 * Builds the text under which a track's lyrics are stored, from folded names and a rounded
 * duration. Because the duration is part of it, 200.4 and 200.6 seconds give different keys.
 */
#include "LyricsLookupKey.h"

#include <cmath>

namespace larkspire::LyricsLookupKey {

namespace {

QString escaped(QString text)
{
    // Backslashes go first; otherwise those added before "|" would be doubled.
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'|', QStringLiteral("\\|"));
}

} // namespace

QString normalized(const QString& text)
{
    const QString decomposed = text.trimmed().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        // Decomposition has split é into e and a combining accent, so dropping the marks leaves
        // the bare letter.
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing) {
            folded.append(c);
        }
    }
    return folded.toCaseFolded().normalized(QString::NormalizationForm_C).replace(QChar(0x2019), u'\'');
}

qint64 wholeSeconds(double seconds)
{
    const double rounded = std::round(seconds);
    // The bound lies just below the 64-bit limit of about 9.223e18, which keeps the cast defined.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) {
        return 0;
    }
    return qint64(rounded);
}

std::optional<QString> of(const NowPlayingSnapshot& snapshot)
{
    if (snapshot.title.trimmed().isEmpty() || snapshot.artist.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return escaped(normalized(snapshot.title)) + u'|' + escaped(normalized(snapshot.artist)) + u'|'
        + escaped(normalized(snapshot.album)) + u'|' + QString::number(wholeSeconds(snapshot.duration));
}

} // namespace larkspire::LyricsLookupKey
