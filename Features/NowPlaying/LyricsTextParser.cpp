/*
 * Turns lyrics texts into numbered lines. Both parsers cut the text with splitLines(), drop lines
 * without words and number the rest last, so an id is a line's position in the returned list.
 */
#include "LyricsTextParser.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace larkspire::LyricsTextParser {

namespace {

bool isLineBreak(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x0A && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029;
}

std::optional<qint64> integerValue(QStringView captured)
{
    bool ok = false;
    const qint64 value = captured.toLongLong(&ok);
    return ok && !captured.isEmpty() ? std::optional(value) : std::nullopt;
}

void number(QList<LyricLine>& lines)
{
    for (qsizetype index = 0; index < lines.size(); ++index) {
        lines[index].id = index;
    }
}

} // namespace

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (isLineBreak(text.at(index))) {
            lines.append(text.mid(start, index - start));
            start = index + 1;
        }
    }
    // The rest is added even when empty: a text ending in a line break gives a last empty line,
    // and an empty text gives one.
    lines.append(text.mid(start));
    return lines;
}

QList<LyricLine> parseSyncedLyrics(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    // Compiled once: the pattern never changes.
    static const QRegularExpression timeTag(QStringLiteral("\\[(\\d{1,2}):(\\d{2})(?:\\.(\\d{1,3}))?\\]"));
    QList<LyricLine> lines;
    for (const QString& line : splitLines(*text)) {
        QList<QRegularExpressionMatch> matches;
        for (auto it = timeTag.globalMatch(line); it.hasNext();) {
            matches.append(it.next());
        }
        // Metadata such as "[ar:Name]" does not match the pattern and is skipped here.
        if (matches.isEmpty()) {
            continue;
        }
        // The words are what follows the last tag; text between tags is lost. A tag without words
        // gives no line.
        const QString lyric = line.mid(std::min(matches.last().capturedEnd(), line.size())).trimmed();
        if (lyric.isEmpty()) {
            continue;
        }
        // Each tag repeats the words at its own time: "[00:12.50][01:02.5]La" gives "La" at 12.5
        // and at 62.5 seconds.
        for (const QRegularExpressionMatch& match : matches) {
            const std::optional<qint64> minutes = integerValue(match.capturedView(1));
            const std::optional<qint64> seconds = integerValue(match.capturedView(2));
            if (!minutes || !seconds) {
                continue;
            }
            double fraction = 0;
            if (match.capturedLength(3) > 0) {
                const QStringView digits = match.capturedView(3);
                // The digit count sets the scale, so ".5" is 0.5 while ".05" and ".050" are both
                // 0.05.
                fraction = double(integerValue(digits).value_or(0)) / std::pow(10.0, double(digits.size()));
            }
            lines.append({0, double(*minutes * 60 + *seconds) + fraction, lyric});
        }
    }
    // Stable, so that lines with the same time keep their order in the text. Every line added
    // above has a start time, which the comparison relies on.
    std::stable_sort(
        lines.begin(), lines.end(), [](const LyricLine& a, const LyricLine& b) { return *a.startTime < *b.startTime; });
    number(lines);
    return lines;
}

QList<LyricLine> parsePlainLyrics(const std::optional<QString>& text)
{
    if (!text) {
        return {};
    }
    QList<LyricLine> lines;
    for (const QString& line : splitLines(*text)) {
        // The empty lines that CR LF pairs leave behind vanish here too.
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            lines.append({0, std::nullopt, trimmed});
        }
    }
    number(lines);
    return lines;
}

} // namespace larkspire::LyricsTextParser
