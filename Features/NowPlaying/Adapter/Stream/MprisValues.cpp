/*
 * Unwraps the values that QtDBus delivers and reads them by their exact type. plain() and
 * fromArgument() call each other until nested maps, lists and variants are ordinary Qt values, and
 * map() builds on that. The other readers test the type a value already has and neither unwrap nor
 * convert it, so they need a value that has been through plain() or map().
 */
#include "MprisValues.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace larkspire::adapter::MprisValues {

namespace {

QVariant fromArgument(const QDBusArgument& argument)
{
    switch (argument.currentType()) {
    case QDBusArgument::MapType: {
        QVariantMap result;
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            // Each read moves the argument on, so the key must be taken before its value and both
            // before the entry is ended.
            const QVariant key = argument.asVariant();
            const QVariant value = argument.asVariant();
            argument.endMapEntry();
            result.insert(plain(key).toString(), plain(value));
        }
        argument.endMap();
        return result;
    }
    case QDBusArgument::ArrayType: {
        QVariantList result;
        argument.beginArray();
        while (!argument.atEnd()) {
            result.append(plain(argument.asVariant()));
        }
        argument.endArray();
        return result;
    }
    case QDBusArgument::VariantType:
    case QDBusArgument::BasicType:
        return plain(argument.asVariant());
    // A structure has no plain form here and becomes an invalid value, which the typed readers
    // give back as none or empty.
    case QDBusArgument::StructureType:
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    return {};
}

} // namespace

QVariant plain(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        return fromArgument(value.value<QDBusArgument>());
    }
    if (value.userType() == qMetaTypeId<QDBusVariant>()) {
        return plain(value.value<QDBusVariant>().variant());
    }
    if (value.userType() == qMetaTypeId<QDBusObjectPath>()) {
        return value.value<QDBusObjectPath>().path();
    }
    return value;
}

QVariantMap map(const QVariant& value)
{
    const QVariant converted = plain(value);
    // Only a map with text keys passes; anything else gives an empty map, so callers can look up
    // keys without a check.
    return converted.userType() == QMetaType::QVariantMap ? converted.toMap() : QVariantMap {};
}

QString string(const QVariant& value)
{
    return value.userType() == QMetaType::QString ? value.toString() : QString();
}

std::optional<qint64> integer(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // A number above 9223372036854775807 would turn negative in the signed type, so it counts
        // as none.
        if (value.toULongLong() <= quint64(std::numeric_limits<qint64>::max())) {
            return value.toLongLong();
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<double> number(const QVariant& value)
{
    if (value.userType() == QMetaType::Double) {
        return value.toDouble();
    }
    // A rate sent as the integer 1 is accepted as 1.0.
    if (const auto whole = integer(value)) {
        return double(*whole);
    }
    return std::nullopt;
}

std::optional<bool> boolean(const QVariant& value)
{
    return value.userType() == QMetaType::Bool ? std::optional<bool>(value.toBool()) : std::nullopt;
}

// A single text counts as a list of one. One element of another type refuses the whole list
// instead of being skipped, while an empty list is a valid, empty result.
std::optional<QStringList> strings(const QVariant& value)
{
    if (value.userType() == QMetaType::QString) {
        return QStringList {value.toString()};
    }
    if (value.userType() == QMetaType::QStringList) {
        return value.toStringList();
    }
    if (value.userType() == QMetaType::QVariantList) {
        QStringList result;
        for (const QVariant& element : value.toList()) {
            if (element.userType() != QMetaType::QString) {
                return std::nullopt;
            }
            result.append(element.toString());
        }
        return result;
    }
    return std::nullopt;
}

} // namespace larkspire::adapter::MprisValues
