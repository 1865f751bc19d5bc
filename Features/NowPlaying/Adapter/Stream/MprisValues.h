#pragma once

// D-Bus values as the adapter reads them: containers demarshalled into plain
// Qt values, and typed reads that refuse a value of another type.

#include <QVariant>

#include <optional>

namespace larkspire::adapter::MprisValues {

// A variant, dictionary or array of the bus as a plain QVariant (QVariantMap, QVariantList, ...).
QVariant plain(const QVariant& value);
QVariantMap map(const QVariant& value);
// Empty unless the value is a string.
QString string(const QVariant& value);
// Only an integer of the bus; a double, a string or anything else gives none.
std::optional<qint64> integer(const QVariant& value);
std::optional<double> number(const QVariant& value);
std::optional<bool> boolean(const QVariant& value);
// A string list, or one string as a list of one; none for anything else.
std::optional<QStringList> strings(const QVariant& value);

} // namespace larkspire::adapter::MprisValues
