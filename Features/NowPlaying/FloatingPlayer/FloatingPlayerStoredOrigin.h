#pragma once

// The player's stored place: the content rect's origin (its bottom-left
// corner in placement space) as the text "{x, y}". A text that does not parse,
// or holds a number that is not finite, is no place.

#include <QPointF>
#include <QString>

#include <optional>

namespace larkspire {

class FloatingPlayerStoredOrigin {
public:
    FloatingPlayerStoredOrigin() = delete;

    static QString key() { return QStringLiteral("floatingPlayer.contentOrigin"); }
    static QString text(QPointF origin);
    static std::optional<QPointF> parse(const QString& text);
};

} // namespace larkspire
