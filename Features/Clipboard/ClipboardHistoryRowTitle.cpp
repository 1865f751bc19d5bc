/*
 * Builds a row's title from the first source that fits: the text, cut at line breaks with each
 * piece trimmed and blank pieces dropped, then the file name, then a fallback chosen by kind.
 */
#include "ClipboardHistoryRowTitle.h"

#include <QRegularExpression>

namespace larkspire {

namespace {

bool isSpaceOrTab(QChar character)
{
    // The excluded characters are those the title splits at, so this matches white space within a
    // line, the no-break space included.
    return character.isSpace() && character != u'\n' && character != u'\v' && character != u'\f' && character != u'\r'
        && character != QChar(0x85) && character != QChar(0x2028) && character != QChar(0x2029);
}

QString trimmedOfSpaces(const QString& piece)
{
    qsizetype start = 0;
    qsizetype end = piece.size();
    while (start < end && isSpaceOrTab(piece[start])) {
        ++start;
    }
    while (end > start && isSpaceOrTab(piece[end - 1])) {
        --end;
    }
    return piece.mid(start, end - start);
}

} // namespace

QString ClipboardHistoryRowTitle::title(
    const ClipboardHistoryRecord& record, const QString& imageFallback, const QString& itemFallback)
{
    // A non-empty text wins over a file name even when it is all white space and the title comes
    // out empty.
    if (record.text && !record.text->isEmpty()) {
        static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\n\\v\\f\\r\\x{85}\\x{2028}\\x{2029}]"));
        QStringList lines;
        // For example, " a ", a blank line and "b" give "a ⏎ b".
        for (const QString& piece : record.text->split(lineBreak, Qt::SkipEmptyParts)) {
            const QString line = trimmedOfSpaces(piece);
            if (!line.isEmpty()) {
                lines.append(line);
            }
        }
        return lines.join(QStringLiteral(" \u23CE "));
    }
    if (record.fileURL) {
        return record.fileURL->fileName();
    }
    return record.kind == ClipboardContentKind::image ? imageFallback : itemFallback;
}

} // namespace larkspire
