/*
 * Turns one input text into one output text: a dispatcher checks the input's UTF-8 size, then
 * hands it to a helper or a library call for the chosen tool. The helpers keep nothing from one
 * call to the next and report bad input by throwing Failure. Titles double as lookup keys, so a
 * new tool needs an entry in the list of cases, a distinct title and a branch in the dispatcher.
 */
#include "DeveloperTool.h"
#include "Foundation/UtcZone.h"

#include "Foundation/JsonText.h"
#include "Shared/Colors/LocalColorConversion.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

#include <cmath>

namespace larkspire {

namespace {

using Kind = DeveloperTool::Kind;
using Failure = DeveloperTool::Failure;

constexpr double earliestSeconds = -62135596800.0; // 0001-01-01T00:00:00Z
constexpr double latestSeconds = 253402300799.0; // 9999-12-31T23:59:59Z

// Gives text only when the whole array is well-formed UTF-8. Stateless makes a sequence cut off at
// the end count as an error instead of being held back for a later call.
std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so it must come before hasError is
    // asked.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString json(Kind tool, const QString& input)
{
    const JsonText::Parsed parsed = JsonText::parse(input.toUtf8());
    if (!parsed.value) {
        throw Failure(parsed.error);
    }
    if (tool == Kind::validateJSON) {
        return QStringLiteral("Valid JSON");
    }
    // Only formatting and minifying get this far; the flag is true for formatting.
    return JsonText::write(*parsed.value, tool == Kind::formatJSON);
}

QString decodeBase64(const QString& input)
{
    QByteArray compact;
    compact.reserve(input.size());
    for (const QChar character : input) {
        if (!character.isSpace()) {
            // A non-ASCII character becomes a byte outside the Base64 alphabet, which aborts the
            // decoding. Merely cutting it to eight bits could yield a valid letter: U+0141 would
            // turn into 0x41, "A".
            compact += character.unicode() < 0x80 ? char(character.unicode()) : '\x80';
        }
    }
    // The decoder accepts missing padding, hence the length test as well: "TQ==" gives "M", but
    // "TQ" is refused. Empty input gives empty text.
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    // Strict: padded to a multiple of four characters.
    const std::optional<QString> text = decoded && compact.size() % 4 == 0 ? strictUtf8(decoded.decoded) : std::nullopt;
    if (!text) {
        throw Failure(QStringLiteral("Enter valid Base64 containing UTF-8 text."));
    }
    return *text;
}

QString decodeURL(const QString& input)
{
    const QByteArray bytes = input.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (bytes[index] != '%') {
            decoded += bytes[index];
            continue;
        }
        // Both digits must lie within the array, so a trailing "%4" fails like a bad digit.
        const int high = index + 2 < bytes.size() ? hexValue(bytes[index + 1]) : -1;
        const int low = index + 2 < bytes.size() ? hexValue(bytes[index + 2]) : -1;
        if (high < 0 || low < 0) {
            throw Failure(QStringLiteral("Invalid percent-encoded UTF-8 text."));
        }
        decoded += char(high * 16 + low);
        index += 2;
    }
    // Checked only once all bytes are joined, because one character may span several escapes:
    // "%C3%A9" becomes 0xC3 0xA9, which is "é". A plus sign stays a plus sign.
    const std::optional<QString> text = strictUtf8(decoded);
    if (!text) {
        throw Failure(QStringLiteral("Invalid percent-encoded UTF-8 text."));
    }
    return *text;
}

QString unixTimestamp(const QString& input)
{
    static const QString message = QStringLiteral("Enter Unix seconds between years 0001 and 9999.");
    const QString trimmed = input.trimmed();
    // Limits input to plain decimal or exponent notation, keeping out words such as "inf" and
    // "nan" and grouped digits such as "1,000", which the locale's parser could accept.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    bool ok = false;
    const double seconds = number.match(trimmed).hasMatch() ? QLocale::c().toDouble(trimmed, &ok) : 0.0;
    if (!ok || !std::isfinite(seconds) || seconds < earliestSeconds || seconds > latestSeconds) {
        throw Failure(message);
    }
    // Floor, not truncation, keeps times before 1970 in the right second: -0.5 becomes -1, shown
    // as 1969-12-31T23:59:59Z. The range check above also keeps the cast from overflowing.
    const auto whole = static_cast<qint64>(std::floor(seconds));
    return QDateTime::fromSecsSinceEpoch(whole, utcZone()).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

} // namespace

QList<DeveloperTool::Kind> DeveloperTool::allCases()
{
    return {Kind::formatJSON, Kind::validateJSON, Kind::minifyJSON, Kind::encodeBase64, Kind::decodeBase64, Kind::uuid,
        Kind::encodeURL, Kind::decodeURL, Kind::convertColor, Kind::unixTimestamp};
}

QString DeveloperTool::title(Kind tool)
{
    switch (tool) {
    case Kind::formatJSON:
        return QStringLiteral("Format JSON");
    case Kind::validateJSON:
        return QStringLiteral("Validate JSON");
    case Kind::minifyJSON:
        return QStringLiteral("Minify JSON");
    case Kind::encodeBase64:
        return QStringLiteral("Base64 encode");
    case Kind::decodeBase64:
        return QStringLiteral("Base64 decode");
    case Kind::uuid:
        return QStringLiteral("UUID v4");
    case Kind::encodeURL:
        return QStringLiteral("URL encode");
    case Kind::decodeURL:
        return QStringLiteral("URL decode");
    case Kind::convertColor:
        return QStringLiteral("Convert color");
    case Kind::unixTimestamp:
        return QStringLiteral("Unix seconds \u2192 UTC");
    }
    return {};
}

std::optional<DeveloperTool::Kind> DeveloperTool::fromTitle(const QString& text)
{
    for (const Kind tool : allCases()) {
        if (title(tool) == text) {
            return tool;
        }
    }
    return std::nullopt;
}

QString DeveloperTool::apply(Kind tool, const QString& input)
{
    // Counts encoded bytes, not characters, so "é" counts as two; exactly the maximum is accepted.
    // The check covers the UUID tool too, although that ignores its input.
    if (input.toUtf8().size() > maximumInputBytes) {
        throw Failure(QStringLiteral("Use input smaller than 1 MB."));
    }
    switch (tool) {
    case Kind::formatJSON:
    case Kind::validateJSON:
    case Kind::minifyJSON:
        return json(tool, input);
    case Kind::encodeBase64:
        return QString::fromLatin1(input.toUtf8().toBase64());
    case Kind::decodeBase64:
        return decodeBase64(input);
    case Kind::uuid:
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    case Kind::encodeURL:
        return QString::fromLatin1(input.toUtf8().toPercentEncoding(QByteArray(), QByteArray(), '%'));
    case Kind::decodeURL:
        return decodeURL(input);
    case Kind::convertColor: {
        const std::optional<QString> converted = LocalColorConversion::convertedColor(input);
        if (!converted) {
            throw Failure(QStringLiteral("Enter a hex color or rgb()/rgba() value."));
        }
        return *converted;
    }
    case Kind::unixTimestamp:
        return unixTimestamp(input);
    }
    return {};
}

} // namespace larkspire
