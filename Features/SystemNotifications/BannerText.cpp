/*
 * Reduces a banner text to plain text of limited length: tags are removed, entities decoded, blank
 * lines collapsed, and the result trimmed and cut.
 */
#include "BannerText.h"

#include "Foundation/PerceivedCharacters.h"

#include <QRegularExpression>

namespace larkspire {

namespace {

// Works in one pass from left to right and does not read its own output again, so "&amp;lt;"
// becomes "&lt;" and not "<". Entities outside the pattern, such as "&nbsp;", stay as written.
QString decodedBannerEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#x[0-9a-fA-F]{1,6}|lt|gt|amp|quot|apos);"));
    QString decoded;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : entity.globalMatch(text)) {
        decoded += QStringView(text).mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = name.startsWith(u"#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // A number that is zero or not printable is dropped with its entity: "&#x41;" gives
            // "A", "&#10;" gives nothing.
            if (ok && code > 0 && QChar::isPrint(char32_t(code))) {
                decoded += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            }
        } else {
            static const QHash<QString, QChar> named {{QStringLiteral("lt"), u'<'}, {QStringLiteral("gt"), u'>'},
                {QStringLiteral("amp"), u'&'}, {QStringLiteral("quot"), u'"'}, {QStringLiteral("apos"), u'\''}};
            decoded += named.value(name);
        }
        last = match.capturedEnd();
    }
    decoded += QStringView(text).mid(last);
    return decoded;
}

} // namespace

QString BannerText::plain(const QString& text, int maximumCharacters)
{
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    // Blank lines (a browser's site address stands above its message with one between) would
    // take the lines a banner has for its text.
    static const QRegularExpression blankLines(QStringLiteral("[ \\t\\r]*\\n(?:[ \\t\\r]*\\n)+"));
    QString plainText = text;
    // Tags go before entities are decoded, so "&lt;b&gt;" survives as the literal text "<b>".
    // Blank lines come after both, since a removed tag can leave an empty line behind; single line
    // breaks are kept.
    plainText.remove(tag);
    plainText = decodedBannerEntities(plainText);
    plainText.replace(blankLines, QStringLiteral("\n"));
    return PerceivedCharacters::prefix(plainText.trimmed(), maximumCharacters);
}

} // namespace larkspire
