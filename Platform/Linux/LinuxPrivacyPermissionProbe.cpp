/*
 * Answers whether a permission's source is usable by looking at the system anew for each question;
 * no result is cached. The camera is judged from device nodes, Bluetooth from the objects of the
 * BlueZ daemon, and media players and calendars from names on the session bus, which share one
 * prefix search. The D-Bus calls block the calling thread, and a lost connection, an error reply
 * or a timeout all end as missing.
 */
#include "Platform/Linux/LinuxPrivacyPermissionProbe.h"

#include "Platform/Linux/VideoDeviceNodes.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <algorithm>

namespace larkspire {

namespace {

using PropertyMap = QMap<QString, QVariant>;
using InterfaceMap = QMap<QString, PropertyMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;

const QString bluetoothDaemonName = QStringLiteral("org.bluez");
const QString probedAdapterInterface = QStringLiteral("org.bluez.Adapter1");
// The final dot demands a player's own part after it: "org.mpris.MediaPlayer2.player" matches, the
// bare "org.mpris.MediaPlayer2" does not.
const QString mediaPlayerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

} // namespace

LinuxPrivacyPermissionProbe::LinuxPrivacyPermissionProbe(
    QDBusConnection bluezBus, QDBusConnection sessionBus, QString deviceFolder, int timeoutMilliseconds)
    : bluezBus_(std::move(bluezBus)),
      sessionBus_(std::move(sessionBus)),
      deviceFolder_(std::move(deviceFolder)),
      timeoutMilliseconds_(timeoutMilliseconds)
{
    // Makes the nested maps of a GetManagedObjects reply known to QtDBus, from the inside out:
    // property name to value, interface name to properties, object path to interfaces.
    qDBusRegisterMetaType<PropertyMap>();
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ManagedObjects>();
}

PrivacyPermissionState LinuxPrivacyPermissionProbe::state(PrivacyPermission permission) const
{
    const auto granted
        = [](bool isGranted) { return isGranted ? PrivacyPermissionState::granted : PrivacyPermissionState::missing; };
    // There is no default label, so a compiler that checks enum switches can point out a
    // permission added later; until it gets a case it reads as notApplicable.
    switch (permission) {
    case PrivacyPermission::camera:
        return granted(hasReadableCamera());
    case PrivacyPermission::bluetooth:
        return granted(hasPoweredBluetoothAdapter());
    case PrivacyPermission::mediaControls:
        return granted(hasMediaPlayer());
    case PrivacyPermission::calendar:
        return granted(hasCalendarSources());
    case PrivacyPermission::accessibility:
    case PrivacyPermission::contacts:
    case PrivacyPermission::fullDiskAccess:
    case PrivacyPermission::automation:
        break;
    }
    return PrivacyPermissionState::notApplicable;
}

bool LinuxPrivacyPermissionProbe::hasReadableCamera() const
{
    return VideoDeviceNodes(deviceFolder_).anyReadable();
}

bool LinuxPrivacyPermissionProbe::hasPoweredBluetoothAdapter() const
{
    if (!bluezBus_.isConnected()) {
        return false;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(bluetoothDaemonName, QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = bluezBus_.call(call, QDBus::Block, timeoutMilliseconds_);
    // A timeout or a missing daemon arrives as an error message, not as an exception or a null
    // reply, so the type has to be tested before the arguments are read.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    const ManagedObjects objects = qdbus_cast<ManagedObjects>(reply.arguments().constFirst());
    for (const InterfaceMap& interfaces : objects) {
        const auto adapter = interfaces.constFind(probedAdapterInterface);
        // One powered adapter among several is enough. If the property is absent, value() gives an
        // invalid QVariant, which toBool() turns into false.
        if (adapter != interfaces.constEnd() && adapter->value(QStringLiteral("Powered")).toBool()) {
            return true;
        }
    }
    return false;
}

bool LinuxPrivacyPermissionProbe::hasMediaPlayer() const
{
    return hasSessionBusName(QStringLiteral("ListNames"), mediaPlayerPrefix);
}

bool LinuxPrivacyPermissionProbe::hasCalendarSources() const
{
    // The calendar feature reads Evolution Data Server's sources: running, or started on demand.
    static const QString sourcesPrefix = QStringLiteral("org.gnome.evolution.dataserver.Sources");
    // The second question is asked only if the first finds nothing, so with the default limit of
    // 500 ms a silent bus can hold the caller for about 1000 ms.
    return hasSessionBusName(QStringLiteral("ListNames"), sourcesPrefix)
        || hasSessionBusName(QStringLiteral("ListActivatableNames"), sourcesPrefix);
}

bool LinuxPrivacyPermissionProbe::hasSessionBusName(const QString& listMethod, const QString& prefix) const
{
    if (!sessionBus_.isConnected()) {
        return false;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), listMethod);
    const QDBusMessage reply = sessionBus_.call(call, QDBus::Block, timeoutMilliseconds_);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    const QStringList names = reply.arguments().constFirst().toStringList();
    // Matching by prefix accepts names that end in an interface number, such as
    // "org.gnome.evolution.dataserver.Sources5".
    return std::any_of(names.begin(), names.end(), [&prefix](const QString& name) { return name.startsWith(prefix); });
}

} // namespace larkspire
