/*
 * Parses a colour written as hex digits after "#" or as rgb()/rgba(), and rewrites it in the other
 * notation. color() trims the text and picks the parser by the leading "#"; both parsers yield
 * components from 0 to 1, or nothing for malformed text. convertedColor() formats that result, so
 * it fails exactly where color() does.
 */
#include "LocalColorConversion.h"

#include <QRegularExpression>

#include <cmath>

namespace larkspire {

namespace {

std::optional<SrgbColor> hexColor(const QString& digits)
{
    QString expanded = digits;
    // Short forms double each digit: "f80" becomes "ff8800", and a fourth digit becomes the alpha
    // pair.
    if (digits.size() == 3 || digits.size() == 4) {
        expanded.clear();
        for (const QChar digit : digits) {
            expanded += digit;
            expanded += digit;
        }
    }
    if (expanded.size() != 6 && expanded.size() != 8) {
        return std::nullopt;
    }
    // toUInt() with base 16 also takes a "0x" prefix, so "0x1234" would pass as six digits without
    // this check.
    const bool allHex = std::all_of(expanded.cbegin(), expanded.cend(),
        [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); });
    bool ok = false;
    const quint32 number = expanded.toUInt(&ok, 16);
    if (!allHex || !ok) {
        return std::nullopt;
    }
    if (expanded.size() == 6) {
        return SrgbColor {((number >> 16) & 0xFF) / 255.0, ((number >> 8) & 0xFF) / 255.0, (number & 0xFF) / 255.0, 1};
    }
    return SrgbColor {((number >> 24) & 0xFF) / 255.0, ((number >> 16) & 0xFF) / 255.0, ((number >> 8) & 0xFF) / 255.0,
        (number & 0xFF) / 255.0};
}

std::optional<SrgbColor> functionalColor(const QString& text)
{
    static const QRegularExpression expression(
        QStringLiteral(
            R"(^rgb(a)?\(\s*([0-9]{1,3})\s*,\s*([0-9]{1,3})\s*,\s*([0-9]{1,3})(?:\s*,\s*(0|1|0?\.[0-9]+))?\s*\)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const bool namesAlpha = match.capturedLength(1) > 0;
    const bool hasAlpha = match.capturedLength(5) > 0;
    // rgba() needs an alpha and rgb() must not have one.
    if (namesAlpha != hasAlpha) {
        return std::nullopt;
    }
    double components[3] = {};
    for (int index = 0; index < 3; ++index) {
        const int value = match.captured(index + 2).toInt();
        // The pattern lets any three digits through, so 256 to 999 are refused here.
        if (value > 255) {
            return std::nullopt;
        }
        components[index] = value / 255.0;
    }
    const double alpha = hasAlpha ? match.captured(5).toDouble() : 1.0;
    return SrgbColor {components[0], components[1], components[2], alpha};
}

int byte(double fraction)
{
    return int(std::lround(fraction * 255.0));
}

} // namespace

std::optional<SrgbColor> LocalColorConversion::color(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('#'))) {
        return hexColor(trimmed.mid(1));
    }
    return functionalColor(trimmed);
}

std::optional<QString> LocalColorConversion::convertedColor(const QString& text)
{
    const std::optional<SrgbColor> parsed = color(text);
    if (!parsed) {
        return std::nullopt;
    }
    // "#FF880080" becomes "rgba(255, 136, 0, 0.50)", as 128 / 255 is about 0.502; on the way back
    // 0.50 * 255 = 127.5 rounds to 128, which is hex 80 again.
    if (text.trimmed().startsWith(QLatin1Char('#'))) {
        return QString::asprintf(
            "rgba(%d, %d, %d, %.2f)", byte(parsed->red), byte(parsed->green), byte(parsed->blue), parsed->alpha);
    }
    return QString::asprintf(
        "#%02X%02X%02X%02X", byte(parsed->red), byte(parsed->green), byte(parsed->blue), byte(parsed->alpha));
}

} // namespace larkspire
