#include "Foundation/PerceivedCharacters.h"

#include <QTextBoundaryFinder>

namespace larkspire {

int PerceivedCharacters::count(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (finder.toNextBoundary() != -1) {
        ++characters;
    }
    return characters;
}

QString PerceivedCharacters::prefix(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int index = 0; index < count; ++index) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) {
            return text;
        }
        end = next;
    }
    return text.left(end);
}

QString PerceivedCharacters::withoutLast(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    return start > 0 ? text.left(start) : QString();
}

} // namespace larkspire
