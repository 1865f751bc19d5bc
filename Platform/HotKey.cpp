#include "Platform/HotKey.h"

#include <QStringList>

#include <limits>

namespace larkspire {
namespace {

// Digits only, an optional "+" first ("-" only before zero), within 32 bits.
std::optional<quint32> decimal(const QString& piece)
{
    QString digits = piece;
    bool isNegative = false;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        isNegative = digits.startsWith(u'-');
        digits.remove(0, 1);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar character : digits) {
        if (character < u'0' || character > u'9') {
            return std::nullopt;
        }
    }
    bool isNumber = false;
    const qulonglong value = digits.toULongLong(&isNumber);
    if (!isNumber || value > std::numeric_limits<quint32>::max() || (isNegative && value != 0)) {
        return std::nullopt;
    }
    return static_cast<quint32>(value);
}

} // namespace

std::optional<HotKey> HotKey::fromStorageValue(const QString& text)
{
    const QStringList pieces = text.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<quint32> keyCode = decimal(pieces[0]);
    const std::optional<quint32> modifiers = decimal(pieces[1]);
    if (!keyCode || !modifiers) {
        return std::nullopt;
    }
    return HotKey {*keyCode, *modifiers};
}

QString HotKey::storageValue() const
{
    return QString::number(keyCode) + u':' + QString::number(modifiers);
}

} // namespace larkspire
