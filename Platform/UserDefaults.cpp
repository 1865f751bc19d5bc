/*
 * Turns loosely typed settings values into the type a caller asks for, and hands out the revision
 * numbers that mark writes. Each typed reader fetches the effective value through the virtual
 * value(), then either coerces it with a static converter or checks its exact kind, and gives the
 * fallback when that fails. An absent key takes the same path, because an invalid QVariant matches
 * none of the kinds tested.
 */
#include "Platform/UserDefaults.h"

#include <atomic>
#include <cmath>

namespace larkspire {

quint64 UserDefaults::nextRevision()
{
    // One sequence for every store, so that no two stores share a revision.
    static std::atomic<quint64> last {0};
    // The first number given is 1. The atomic increment keeps the numbers distinct even when
    // stores on different threads ask at once.
    return ++last;
}

bool UserDefaults::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<bool> UserDefaults::toBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (isNumber(value)) {
        const double number = value.toDouble();
        // NaN compares unequal to 0 and would otherwise read as true.
        return std::isnan(number) ? std::nullopt : std::optional<bool>(number != 0);
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"YES", Qt::CaseInsensitive) == 0 || text.compare(u"true", Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(u"NO", Qt::CaseInsensitive) == 0 || text.compare(u"false", Qt::CaseInsensitive) == 0) {
            return false;
        }
        bool ok = false;
        // Only whole numbers count here: "2" is true, "0" is false and "1.5" gives nothing.
        const qint64 number = text.toLongLong(&ok);
        if (ok) {
            return number != 0;
        }
    }
    return std::nullopt;
}

std::optional<qint64> UserDefaults::toInteger(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1 : 0;
    }
    std::optional<double> number = toDouble(value);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    // Signed integers skip the double, which holds every whole number exactly only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        return value.toLongLong();
    }
    constexpr double limit = 9.2e18; // inside qint64 with room for rounding
    // Casting a double outside the range of qint64 is undefined behaviour, so 1e19 gives nothing.
    if (*number > limit || *number < -limit) {
        return std::nullopt;
    }
    // The fraction is cut towards zero: 2.9 gives 2 and "-2.9" gives -2.
    return static_cast<qint64>(std::trunc(*number));
}

std::optional<double> UserDefaults::toDouble(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1.0 : 0.0;
    }
    if (isNumber(value)) {
        return value.toDouble();
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<QStringList> UserDefaults::toStringList(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList();
    }
    if (value.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    QStringList strings;
    for (const QVariant& item : value.toList()) {
        // One element of another kind rejects the whole list instead of being dropped; an empty
        // list gives an empty result, not the fallback.
        if (item.typeId() != QMetaType::QString) {
            return std::nullopt;
        }
        strings.append(item.toString());
    }
    return strings;
}

bool UserDefaults::boolValue(const QString& key, bool fallback) const
{
    return toBool(value(key)).value_or(fallback);
}

qint64 UserDefaults::integerValue(const QString& key, qint64 fallback) const
{
    return toInteger(value(key)).value_or(fallback);
}

double UserDefaults::doubleValue(const QString& key, double fallback) const
{
    return toDouble(value(key)).value_or(fallback);
}

QString UserDefaults::stringValue(const QString& key, const QString& fallback) const
{
    const QVariant found = value(key);
    // No coercion here: a stored number 5 gives the fallback, not "5", while a stored empty string
    // is returned as it is.
    return found.typeId() == QMetaType::QString ? found.toString() : fallback;
}

QStringList UserDefaults::stringListValue(const QString& key, const QStringList& fallback) const
{
    return toStringList(value(key)).value_or(fallback);
}

QVariantMap UserDefaults::dictionaryValue(const QString& key, const QVariantMap& fallback) const
{
    const QVariant found = value(key);
    return found.typeId() == QMetaType::QVariantMap ? found.toMap() : fallback;
}

QByteArray UserDefaults::dataValue(const QString& key, const QByteArray& fallback) const
{
    const QVariant found = value(key);
    return found.typeId() == QMetaType::QByteArray ? found.toByteArray() : fallback;
}

} // namespace larkspire
