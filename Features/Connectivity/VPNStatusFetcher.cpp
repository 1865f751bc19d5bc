/*
 * Reads records out of plain text and never runs the tool itself. The text is cut into lines, each
 * is searched for a UUID or a marker, and lines without one are skipped, so headings need no
 * special case. The lines are views into the caller's text, and only what goes into a result is
 * copied.
 */
#include "VPNStatusFetcher.h"

#include <QList>
#include <QStringView>

namespace larkspire {

namespace {

bool isVpnLineBreak(QChar character)
{
    const char16_t unit = character.unicode();
    return unit == u'\n' || unit == u'\r' || unit == 0x000B || unit == 0x000C || unit == 0x0085 || unit == 0x2028
        || unit == 0x2029;
}

// The text's lines, split at every line-breaking character (empty lines kept).
QList<QStringView> vpnLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        // A carriage return followed by a line feed counts as two breaks and leaves an empty line
        // between them, which both readers skip.
        if (isVpnLineBreak(text[index])) {
            lines.append(text.mid(start, index - start));
            start = index + 1;
        }
    }
    // The rest after the last break is a line too, so empty text gives one empty line.
    lines.append(text.mid(start));
    return lines;
}

bool isVpnWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

// Compares plain ASCII ranges, because QChar's own digit test also accepts digits of other
// scripts.
bool isVpnHexDigit(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

// Where the first UUID between word boundaries starts in `line` (8-4-4-4-12
// hexadecimal digits of either case); -1 for none. A scan of its own: the
// same as the pattern, at a fraction of a regular expression's cost a line.
qsizetype vpnUuidStart(QStringView line)
{
    // 32 digits and 4 dashes. A shorter line never enters the loop.
    constexpr qsizetype uuidLength = 36;
    for (qsizetype start = 0; start + uuidLength <= line.size(); ++start) {
        // A candidate must not begin inside a word: in a UUID with an x directly before it, the
        // start after the x is refused.
        if (start > 0 && isVpnWordCharacter(line[start - 1])) {
            continue;
        }
        bool matches = true;
        for (qsizetype offset = 0; offset < uuidLength && matches; ++offset) {
            const QChar character = line[start + offset];
            // The dashes follow 8, 4, 4 and 4 digits, which puts them at offsets 8, 13, 18 and 23.
            const bool isDash = offset == 8 || offset == 13 || offset == 18 || offset == 23;
            matches = isDash ? character == u'-' : isVpnHexDigit(character);
        }
        // The same rule at the end: a thirteenth digit in the last group rejects the match.
        if (matches && (start + uuidLength == line.size() || !isVpnWordCharacter(line[start + uuidLength]))) {
            return start;
        }
    }
    return -1;
}

} // namespace

QList<VPNConfiguration> VPNStatusFetcher::parseVPNList(const QString& text)
{
    QList<VPNConfiguration> services;
    for (const QStringView line : vpnLines(text)) {
        const qsizetype uuidStart = vpnUuidStart(line);
        if (uuidStart < 0) {
            continue;
        }
        VPNConfiguration service;
        service.id = line.mid(uuidStart, 36).toString();
        // The parentheses and the capital matter: "(Disconnected)" does not contain this text.
        service.isConnected = line.contains(QLatin1StringView("(Connected)"));
        const qsizetype uuidEnd = uuidStart + 36;
        const qsizetype firstQuote = line.indexOf(u'"');
        const qsizetype lastQuote = line.lastIndexOf(u'"');
        // Runs from the first quote to the last, so quotes inside a name stay part of it. A
        // missing, single or empty pair falls back to the UUID as the name.
        const QStringView name = firstQuote >= 0 && lastQuote > firstQuote
            ? line.mid(firstQuote + 1, lastQuote - firstQuote - 1).trimmed()
            : QStringView();
        service.name = name.isEmpty() ? service.id : name.toString();
        // The type is what stands between the UUID and the first quote: a UUID followed by IPSec
        // "Office" gives the type IPSec and the name Office. With no quote, or one before the
        // UUID, it is "VPN".
        const QStringView type
            = firstQuote >= uuidEnd ? line.mid(uuidEnd, firstQuote - uuidEnd).trimmed() : QStringView();
        service.type = type.isEmpty() ? QStringLiteral("VPN") : type.toString();
        service.bundleID = VPNConfiguration::bundleIDIn(line.mid(uuidEnd));
        services.append(service);
    }
    return services;
}

std::optional<QDateTime> VPNStatusFetcher::parseLastStatusChangeTime(const QString& text)
{
    static const QString marker = QStringLiteral("LastStatusChangeTime :");
    for (const QStringView line : vpnLines(text)) {
        const qsizetype at = line.indexOf(marker);
        if (at < 0) {
            continue;
        }
        const QDateTime time
            = QDateTime::fromString(line.mid(at + marker.size()).trimmed(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        // The first line with the marker decides. If its date cannot be read the result is none,
        // and later lines are not tried.
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace larkspire
