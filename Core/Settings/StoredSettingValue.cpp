/*
 * Decides, for each kind of setting, whether a value found in the user defaults counts and what it
 * becomes. The scalar kinds test the variant's type before converting, because QVariant's own
 * conversions would also turn strings into numbers or Booleans. A refused value gives nullopt, and
 * read() then returns the setting's fallback.
 */
#include "Core/Settings/StoredSettingValue.h"

#include <QLocale>

#include <cmath>

namespace larkspire {

namespace {

// Bool is left out, so the callers treat it on its own. The types listed all fit in a qint64, so
// toLongLong() keeps their value.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

bool isFloatingPoint(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

} // namespace

std::optional<bool> StoredSettingValue<bool>::accept(const QVariant& found)
{
    if (found.typeId() == QMetaType::Bool) {
        return found.toBool();
    }
    if (isInteger(found) || isFloatingPoint(found)) {
        const double number = found.toDouble();
        // 2 and 0.5 are refused rather than read as true.
        if (number == 0.0 || number == 1.0) {
            return number == 1.0;
        }
    }
    return std::nullopt;
}

std::optional<qint64> StoredSettingValue<qint64>::accept(const QVariant& found)
{
    if (found.typeId() == QMetaType::Bool) {
        return found.toBool() ? 1 : 0;
    }
    if (isInteger(found)) {
        return found.toLongLong();
    }
    if (isFloatingPoint(found)) {
        const double number = found.toDouble();
        // 2^63 itself is not representable; every double below it in magnitude that is whole is.
        constexpr double limit = 9223372036854775808.0;
        // The lower bound is included because -2^63 is itself a qint64; 2^63 is one past the
        // largest, and casting it would be undefined.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -limit && number < limit) {
            return static_cast<qint64>(number);
        }
    }
    return std::nullopt;
}

std::optional<double> StoredSettingValue<double>::accept(const QVariant& found)
{
    if (found.typeId() == QMetaType::Bool) {
        return found.toBool() ? 1.0 : 0.0;
    }
    if (isInteger(found) || isFloatingPoint(found)) {
        const double number = found.toDouble();
        if (std::isfinite(number)) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<QString> StoredSettingValue<QString>::accept(const QVariant& found)
{
    if (found.typeId() == QMetaType::QString) {
        return found.toString();
    }
    if (found.typeId() == QMetaType::Bool) {
        // A Boolean becomes "1" or "0", not "true" or "false".
        return QString::number(found.toBool() ? 1 : 0);
    }
    if (isInteger(found)) {
        return QString::number(found.toLongLong());
    }
    if (isFloatingPoint(found)) {
        const double number = found.toDouble();
        if (std::isfinite(number)) {
            // The shortest text that reads back as the same double: 0.1 gives "0.1" and 3.0 gives
            // "3".
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
    }
    return std::nullopt;
}

std::optional<QStringList> StoredSettingValue<QStringList>::accept(const QVariant& found)
{
    return UserDefaults::toStringList(found);
}

} // namespace larkspire
