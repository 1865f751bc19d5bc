#pragma once

// The objects of a D-Bus object manager as plain maps: object path, then
// interface name, then property name.

#include <QDBusArgument>
#include <QDBusMessage>
#include <QMap>
#include <QVariantMap>

#include <optional>

namespace larkspire {

using DBusInterfaces = QMap<QString, QVariantMap>;
using DBusManagedObjects = QMap<QString, DBusInterfaces>;

// a{sa{sv}}; empty for any other shape.
DBusInterfaces readDBusInterfaces(const QDBusArgument& argument);
// The answer of GetManagedObjects (a{oa{sa{sv}}}); none for an error or another shape.
std::optional<DBusManagedObjects> readDBusManagedObjects(const QDBusMessage& reply);
// A string property cut to its first `maximumCharacters` perceived characters, so that no
// service's text grows without bound in what is kept and drawn; empty when absent or of another type.
QString boundedDBusText(const QVariantMap& properties, const QString& name, int maximumCharacters);

} // namespace larkspire
