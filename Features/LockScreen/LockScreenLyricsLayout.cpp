#include "LockScreenLyricsLayout.h"

#include <QVariantMap>

#include <algorithm>
#include <cstdlib>

namespace larkspire {

std::optional<int> LockScreenLyricsLayout::activeLineIndex(
    const QList<LockScreenLyricLine>& lines, bool isSynced, double elapsed)
{
    if (!isSynced || lines.isEmpty()) {
        return std::nullopt;
    }
    const double reached = elapsed + lead;
    for (qsizetype index = lines.size() - 1; index >= 0; --index) {
        const std::optional<double>& start = lines[index].startTime;
        if (start && *start <= reached) {
            return int(index);
        }
    }
    return 0;
}

QList<LockScreenLyricLine> LockScreenLyricsLayout::visibleSyncedLines(
    const QList<LockScreenLyricLine>& lines, int activeIndex)
{
    QList<LockScreenLyricLine> rows;
    if (lines.isEmpty()) {
        return rows;
    }
    rows.reserve(2 * windowReach + 1);
    for (int index = activeIndex - windowReach; index <= activeIndex + windowReach; ++index) {
        rows.append(index >= 0 && index < lines.size()
                ? lines[index]
                : LockScreenLyricLine {index, std::nullopt, QStringLiteral(" ")});
    }
    return rows;
}

QList<LockScreenLyricLine> LockScreenLyricsLayout::fromVariants(const QVariantList& lines)
{
    QList<LockScreenLyricLine> converted;
    converted.reserve(lines.size());
    for (const QVariant& line : lines) {
        const QVariantMap fields = line.toMap();
        const QVariant start = fields.value(QStringLiteral("startTime"));
        converted.append({fields.value(QStringLiteral("id")).toInt(),
            start.isValid() && !start.isNull() ? std::optional(start.toDouble()) : std::nullopt,
            fields.value(QStringLiteral("text")).toString()});
    }
    return converted;
}

int LockScreenLyricsLayout::activeIndexOf(const QVariantList& lines, bool isSynced, double elapsed)
{
    return activeLineIndex(fromVariants(lines), isSynced, elapsed).value_or(0);
}

QVariantList LockScreenLyricsLayout::visibleRows(const QVariantList& lines, int activeIndex)
{
    QVariantList rows;
    for (const LockScreenLyricLine& row : visibleSyncedLines(fromVariants(lines), activeIndex)) {
        rows.append(QVariantMap {{QStringLiteral("id"), row.id},
            {QStringLiteral("startTime"), row.startTime ? QVariant(*row.startTime) : QVariant::fromValue(nullptr)},
            {QStringLiteral("text"), row.text}, {QStringLiteral("distance"), row.id - activeIndex}});
    }
    return rows;
}

double LockScreenLyricsLayout::lineOpacity(int distance)
{
    if (distance == 0) {
        return 0.98;
    }
    return std::max(0.15, 0.45 - 0.07 * std::min(std::abs(distance), windowReach));
}

double LockScreenLyricsLayout::lineScale(int distance)
{
    return distance == 0 ? 1.0 : std::max(0.82, 1 - 0.045 * std::min(std::abs(distance), windowReach));
}

} // namespace larkspire
