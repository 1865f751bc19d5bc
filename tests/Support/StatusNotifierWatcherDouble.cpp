/*
 * Plays the status notifier watcher on a bus connection of its own and keeps the names that items
 * register.
 */
#include "Support/StatusNotifierWatcherDouble.h"

#include <QUuid>

namespace larkspire::testing {

StatusNotifierWatcherDouble::StatusNotifierWatcherDouble(const QString& busAddress)
    : connectionName_(QStringLiteral("status-notifier-watcher-") + QUuid::createUuid().toString(QUuid::Id128)),
      connection_(QDBusConnection::connectToBus(busAddress, connectionName_))
{
    // The object is exported before the name is taken, so a client that sees the name appear can
    // already call it. The first step to fail skips the rest.
    isRunning_ = connection_.isConnected()
        && connection_.registerObject(
            QStringLiteral("/StatusNotifierWatcher"), this, QDBusConnection::ExportScriptableContents)
        && connection_.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

StatusNotifierWatcherDouble::~StatusNotifierWatcherDouble()
{
    connection_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    QDBusConnection::disconnectFromBus(connectionName_);
}

void StatusNotifierWatcherDouble::RegisterStatusNotifierItem(const QString& service)
{
    registered_.append(service);
}

} // namespace larkspire::testing
