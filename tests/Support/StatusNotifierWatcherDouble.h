#pragma once

// A desktop's org.kde.StatusNotifierWatcher for tests, on a connection of its
// own to the given bus: it records every item registered with it and says a
// host is there. Destroying it leaves the bus, as a stopped panel would.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

namespace larkspire::testing {

class StatusNotifierWatcherDouble : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    explicit StatusNotifierWatcherDouble(const QString& busAddress);
    ~StatusNotifierWatcherDouble() override;

    bool isRunning() const { return isRunning_; }
    // The names items registered, in order.
    QStringList registeredItems() const { return registered_; }
    static bool isHostRegistered() { return true; }
    static int protocolVersion() { return 0; }

public Q_SLOTS:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service);
    Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString&) { }

private:
    QString connectionName_;
    QDBusConnection connection_;
    QStringList registered_;
    bool isRunning_ = false;
};

} // namespace larkspire::testing
