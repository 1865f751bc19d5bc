/*
 * Writes and reads the player's place as text, with parse() accepting what text() writes and also
 * extra spaces around the braces and numbers.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerStoredOrigin.h"

#include <QRegularExpression>

#include <cmath>

namespace larkspire {

QString FloatingPlayerStoredOrigin::text(QPointF origin)
{
    // Seventeen significant digits bring a double back unchanged.
    return QStringLiteral("{%1, %2}").arg(QString::number(origin.x(), 'g', 17), QString::number(origin.y(), 'g', 17));
}

std::optional<QPointF> FloatingPlayerStoredOrigin::parse(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*\{\s*([^,{}\s]+)\s*,\s*([^,{}\s]+)\s*\}\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool xValid = false;
    bool yValid = false;
    const double x = match.captured(1).toDouble(&xValid);
    const double y = match.captured(2).toDouble(&yValid);
    if (!xValid || !yValid || !std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    return QPointF(x, y);
}

} // namespace larkspire
