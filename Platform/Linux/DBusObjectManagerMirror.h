#pragma once

// A service's object-manager objects kept as plain maps (DBusManagedObjects):
// the whole list read (GetManagedObjects, time-limited) when following starts
// and whenever the service's name appears on the bus, then each
// InterfacesAdded, InterfacesRemoved and PropertiesChanged from that name
// applied to it until following stops; the list goes when the name goes.
// Main thread only.

#include "Platform/Linux/DBusManagedObjects.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace larkspire {

class DBusObjectManagerMirror final : public QObject {
    Q_OBJECT
public:
    struct Service {
        QString name;
        // The object manager's path.
        QString root;
        int callTimeoutMilliseconds = 0;
        // Whether a property change of an interface an object lacks adds that interface, or is ignored.
        bool changesAddInterfaces = false;
    };

    DBusObjectManagerMirror(QDBusConnection bus, Service service, QObject* parent = nullptr);

    // False when already following or without a connected bus.
    bool start();
    void stop();

    bool isFollowing() const { return isFollowing_; }
    // Whether the service has given its list (and has not gone since).
    bool hasList() const { return hasList_; }
    const DBusManagedObjects& objects() const { return objects_; }

Q_SIGNALS:
    void listed();
    // GetManagedObjects failed: an error reply, or an answer of another shape.
    void listRefused(const QDBusMessage& reply);
    void forgotten();
    // One object changed; `before` is what it held before (empty: it is new). A removed object is gone from objects().
    void objectChanged(const QString& path, const DBusInterfaces& before);

private Q_SLOTS:
    void handleInterfacesAdded(const QDBusMessage& message);
    void handleInterfacesRemoved(const QDBusMessage& message);
    void handlePropertiesChanged(const QDBusMessage& message);

private:
    void readObjects();
    void forget();
    // Connects (or, with `follow` false, disconnects) the three change signals.
    void followSignals(bool follow);

    QDBusConnection bus_;
    Service service_;
    QDBusServiceWatcher watcher_;
    DBusManagedObjects objects_;
    bool hasList_ = false;
    bool isFollowing_ = false;
};

} // namespace larkspire
