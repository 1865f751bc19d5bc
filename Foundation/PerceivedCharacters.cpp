#include "Foundation/PerceivedCharacters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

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
    // Only a window of the text is analysed, grown until it holds `count`
    // characters: a prefix of a huge text costs what the prefix costs. A
    // boundary at the window's end is no proof, as the text may go on there
    // with a mark of the same character.
    qsizetype window = std::min<qsizetype>(text.size(), qsizetype(std::max(count, 0)) * 2 + 16);
    for (;;) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), window);
        qsizetype end = 0;
        int found = 0;
        while (found < count) {
            const qsizetype next = finder.toNextBoundary();
            if (next == -1) {
                break;
            }
            end = next;
            ++found;
        }
        if (window == text.size()) {
            return found < count ? text : text.left(end);
        }
        if (found == count && end < window) {
            return text.left(end);
        }
        window = std::min(text.size(), window * 2);
    }
}

QString PerceivedCharacters::withoutLast(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    return start > 0 ? text.left(start) : QString();
}

} // namespace larkspire
