#pragma once

// What NetworkManager's readers share: its names on the system bus and a
// Properties.GetAll that does not block and gives up after a time limit.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace larkspire::NetworkManagerBus {

inline const QString busName = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
inline const QString managerInterface = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString settingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
inline const QString settingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
inline const QString connectionInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
inline const QString deviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
inline const QString wirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
inline const QString accessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
inline const QString activeConnectionInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
inline const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// No call waits longer than this for NetworkManager's answer.
constexpr int callTimeoutMilliseconds = 3000;
// NetworkManager's states: connected with a default route (site or global).
constexpr uint stateConnectedSite = 60;
constexpr uint stateConnectedGlobal = 70;
constexpr uint deviceStateActivated = 100;
constexpr uint deviceTypeWifi = 2;
constexpr uint activeConnectionActivated = 2;

// The object paths of an "ao" property.
QStringList objectPaths(const QVariant& value);

// Every property of `interface` on `path`; none when NetworkManager gave an error or no answer.
void getAll(const QDBusConnection& bus, const QString& path, const QString& interface, QObject* context,
    std::function<void(std::optional<QVariantMap>)> done);

} // namespace larkspire::NetworkManagerBus
