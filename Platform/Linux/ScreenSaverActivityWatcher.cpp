/*
 * Mirrors one screen saver service's active flag in isActive_ and emits activityReported() when a
 * value comes in. Values come from the GetActive reply, the ActiveChanged signal and the service's
 * departure from the bus, and all pass through report(). Two counters guard the asynchronous
 * reply: generation_ rejects one from before a stop(), and readings_ rejects one overtaken by a
 * signal.
 */
#include "Platform/Linux/ScreenSaverActivityWatcher.h"

#include "Platform/Linux/DBusAsyncCall.h"

namespace larkspire {

ScreenSaverActivityWatcher::Service ScreenSaverActivityWatcher::freedesktop()
{
    return {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver")};
}

ScreenSaverActivityWatcher::Service ScreenSaverActivityWatcher::gnome()
{
    return {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
        QStringLiteral("org.gnome.ScreenSaver")};
}

ScreenSaverActivityWatcher::ScreenSaverActivityWatcher(QDBusConnection sessionBus, Service service, QObject* parent)
    : QObject(parent), bus_(std::move(sessionBus)), service_(std::move(service))
{
    ownerWatcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&ownerWatcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // A service that leaves while inactive changes nothing, so no report is made.
        if (isActive_) {
            report(false);
        }
    });
}

ScreenSaverActivityWatcher::~ScreenSaverActivityWatcher()
{
    stop();
}

void ScreenSaverActivityWatcher::start()
{
    // Without a bus isStarted_ stays false, so a later start() can try again.
    if (isStarted_ || !bus_.isConnected()) {
        return;
    }
    isStarted_ = true;
    ownerWatcher_.setConnection(bus_);
    ownerWatcher_.setWatchedServices({service_.name});
    // Signals first: a change made while the reading is under way is signalled.
    connectActiveChanged(true);
    readActive();
}

void ScreenSaverActivityWatcher::stop()
{
    if (!isStarted_) {
        return;
    }
    isStarted_ = false;
    // Makes a GetActive reply still under way count as stale, even if start() is called again
    // before it arrives.
    ++generation_;
    ownerWatcher_.setWatchedServices({});
    connectActiveChanged(false);
    // Cleared without a signal: whoever calls stop() must not expect activityReported().
    isActive_ = false;
}

bool ScreenSaverActivityWatcher::connectActiveChanged(bool connect)
{
    // Some desktops announce the change on more than one path: any path counts.
    const QString anyPath;
    const QString name = QStringLiteral("ActiveChanged");
    // The slot is found by its text at run time, so a renamed handleActiveChanged or a changed
    // parameter still compiles but no longer connects.
    return connect
        ? bus_.connect(service_.name, anyPath, service_.interface, name, this, SLOT(handleActiveChanged(bool)))
        : bus_.disconnect(service_.name, anyPath, service_.interface, name, this, SLOT(handleActiveChanged(bool)));
}

void ScreenSaverActivityWatcher::readActive()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(service_.name, service_.path, service_.interface, QStringLiteral("GetActive"));
    call.setAutoStartService(false);
    // Both numbers are captured at sending. If the reading is asked for at signal count 0 and a
    // signal raises it to 1, the reply's 0 no longer matches and the signalled value stands.
    DBusAsyncCall::send(
        bus_, call, this, [this, generation = generation_, reading = readings_.ask()](const QDBusMessage& reply) {
            // No such service: nothing to report.
            if (generation == generation_ && readings_.isCurrent(reading)
                && reply.type() == QDBusMessage::ReplyMessage) {
                report(reply.arguments().value(0).toBool());
            }
        });
}

void ScreenSaverActivityWatcher::handleActiveChanged(bool isActive)
{
    // Counted before reporting, so an earlier reading cannot overwrite this value.
    readings_.noteSignal();
    report(isActive);
}

void ScreenSaverActivityWatcher::report(bool isActive)
{
    // Drops a signal that is delivered after stop().
    if (!isStarted_) {
        return;
    }
    isActive_ = isActive;
    Q_EMIT activityReported();
}

} // namespace larkspire
