/*
 * Cuts a song's lines down to a window of rows around the active one and styles each row by its
 * distance from it. Lines arrive from the views as variant maps, are converted for the lookup and
 * the windowing, and go back as maps with the distance added.
 */
#include "LockScreenLyricsLayout.h"

#include <QVariantMap>

#include <algorithm>
#include <cstdlib>

namespace larkspire {

QList<LyricLine> LockScreenLyricsLayout::visibleSyncedLines(const QList<LyricLine>& lines, qsizetype activeIndex)
{
    QList<LyricLine> rows;
    if (lines.isEmpty()) {
        return rows;
    }
    rows.reserve(2 * windowReach + 1);
    for (qsizetype index = activeIndex - windowReach; index <= activeIndex + windowReach; ++index) {
        // With activeIndex 1 the loop runs from -3 to 5, so three fillers with ids -3 to -1 come
        // first. The active line thus stays in the fifth row, even at the song's ends.
        rows.append(
            index >= 0 && index < lines.size() ? lines[index] : LyricLine {index, std::nullopt, QStringLiteral(" ")});
    }
    return rows;
}

QList<LyricLine> LockScreenLyricsLayout::fromVariants(const QVariantList& lines)
{
    QList<LyricLine> converted;
    converted.reserve(lines.size());
    for (const QVariant& line : lines) {
        const QVariantMap fields = line.toMap();
        const QVariant start = fields.value(QStringLiteral("startTime"));
        converted.append({fields.value(QStringLiteral("id")).toLongLong(),
            start.isValid() && !start.isNull() ? std::optional(start.toDouble()) : std::nullopt,
            fields.value(QStringLiteral("text")).toString()});
    }
    return converted;
}

int LockScreenLyricsLayout::activeIndexOf(const QVariantList& lines, bool isSynced, double elapsed)
{
    const TrackLyrics lyrics {QString(), fromVariants(lines), isSynced};
    // When no line is active the first one is taken, so the views still get a usable index.
    return int(lyrics.activeLineIndex(elapsed).value_or(0));
}

QVariantList LockScreenLyricsLayout::visibleRows(const QVariantList& lines, int activeIndex)
{
    QVariantList rows;
    for (const LyricLine& row : visibleSyncedLines(fromVariants(lines), activeIndex)) {
        // The distance comes from the id, so the lines' ids must equal their indices, as the
        // fillers' ids do.
        rows.append(QVariantMap {{QStringLiteral("id"), row.id},
            {QStringLiteral("startTime"), row.startTime ? QVariant(*row.startTime) : QVariant::fromValue(nullptr)},
            {QStringLiteral("text"), row.text}, {QStringLiteral("distance"), int(row.id - activeIndex)}});
    }
    return rows;
}

double LockScreenLyricsLayout::lineOpacity(int distance)
{
    if (distance == 0) {
        return 0.98;
    }
    // One line away gives 0.38; from four lines on it stays at 0.17.
    return std::max(0.15, 0.45 - 0.07 * std::min(std::abs(distance), windowReach));
}

double LockScreenLyricsLayout::lineScale(int distance)
{
    // One line away gives 0.955; from four lines on it stays at 0.82.
    return distance == 0 ? 1.0 : std::max(0.82, 1 - 0.045 * std::min(std::abs(distance), windowReach));
}

} // namespace larkspire
