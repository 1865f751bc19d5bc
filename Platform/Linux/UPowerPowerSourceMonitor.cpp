/*
 * Reports power readings from UPower, and from the kernel's folder by polling while UPower is
 * absent or does not answer. Following UPower takes three steps: ask for the display device,
 * subscribe to it, then read the manager's and the device's properties, which together make a
 * reading. Property signals afterwards update the same state. Each loss or return of the service
 * raises `attempt_`, so replies to older calls are dropped. After a return, readings that differ
 * from UPower's last one are held until they settle. Both sources note what they reported in
 * `lastReported_`.
 */
#include "Platform/Linux/UPowerPowerSourceMonitor.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/DBusAsyncCall.h"

#include "upower_proxy.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace larkspire {

LARKSPIRE_LOGGER(lcUPower, "larkspire.platform.power")

namespace {

const QString upowerService = QStringLiteral("org.freedesktop.UPower");
const QString upowerManagerPath = QStringLiteral("/org/freedesktop/UPower");
const QString upowerManagerInterface = QStringLiteral("org.freedesktop.UPower");
const QString upowerDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString upowerPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// An error reply or an unexpected signature gives an empty map, so callers need no error path of
// their own. The map may arrive still marshalled or already converted, and both are handled.
QVariantMap propertyMap(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    const QVariant argument = reply.arguments().constFirst();
    if (argument.canConvert<QDBusArgument>()) {
        QVariantMap map;
        const QDBusArgument marshalled = argument.value<QDBusArgument>();
        if (marshalled.currentSignature() == u"a{sv}") {
            marshalled >> map;
        }
        return map;
    }
    return argument.toMap();
}

} // namespace

UPowerPowerSourceMonitor::UPowerPowerSourceMonitor(QDBusConnection systemBus, QString powerSupplyRoot, QObject* parent)
    : PowerSourceMonitor(parent), bus_(std::move(systemBus)), fallback_(std::move(powerSupplyRoot))
{
    poll_.setInterval(fallbackPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &UPowerPowerSourceMonitor::pollFallback);
    returnSettle_.setSingleShot(true);
    returnSettle_.setInterval(returnSettleMilliseconds);
    connect(&returnSettle_, &QTimer::timeout, this, [this] {
        // The wait can run out while the first reads are still on their way; then nothing is
        // reported here, and reportWhenRead does it once both are in.
        if (managerRead_ && deviceRead_) {
            report(state_.reading());
        }
    });
}

void UPowerPowerSourceMonitor::start()
{
    // A second start would connect the watcher's signals twice.
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    if (!bus_.isConnected()) {
        qCInfo(lcUPower) << "no system bus: the power supplies are read from the kernel";
        fallBack();
        return;
    }
    watcher_.setConnection(bus_);
    watcher_.addWatchedService(upowerService);
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        qCInfo(lcUPower) << "UPower is on the bus: followed again";
        // Drops the old subscriptions first, so that followUPower does not connect the same
        // signals a second time.
        forgetUPower();
        // Without an earlier UPower reading there is nothing to compare the first one with, so it
        // is reported without a wait.
        if (lastUPowerReading_) {
            returnSettle_.start();
        }
        followUPower();
    });
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        qCInfo(lcUPower) << "UPower left the bus: the power supplies are read from the kernel";
        forgetUPower();
        fallBack();
    });
    followUPower();
}

void UPowerPowerSourceMonitor::followUPower()
{
    // The callback keeps this number and compares it with the current one; a difference means
    // UPower was forgotten or followed anew in the meantime.
    const int attempt = ++attempt_;
    // Signals first: a change made while the first reads are on their way is not missed.
    bus_.connect(upowerService, upowerManagerPath, upowerPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(handleManagerPropertiesChanged(QString, QVariantMap, QStringList)));
    auto* proxy = new UPowerProxy(upowerService, upowerManagerPath, bus_, this);
    proxy->setTimeout(callTimeoutMilliseconds);
    auto* watcher = new QDBusPendingCallWatcher(proxy->GetDisplayDevice(), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, proxy, attempt] {
        // Both objects are freed even when the reply is out of date, so this stands before the
        // check of the attempt.
        watcher->deleteLater();
        proxy->deleteLater();
        if (attempt != attempt_) {
            return;
        }
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError() || reply.value().path().isEmpty()) {
            qCInfo(lcUPower) << "UPower does not answer:" << reply.error().message()
                             << "- the power supplies are read from the kernel";
            // The service watcher stays connected, so a later registration of UPower still leads
            // back to it.
            forgetUPower();
            fallBack();
            return;
        }
        // Polling stops only now that UPower has answered, so the kernel's readings bridge the
        // time until then.
        poll_.stop();
        followDisplayDevice(reply.value().path());
    });
}

// Returns to the state before followUPower and makes every reply still on its way out of date.
// `lastUPowerReading_` is kept on purpose: a returning UPower is measured against it.
void UPowerPowerSourceMonitor::forgetUPower()
{
    ++attempt_;
    returnSettle_.stop();
    bus_.disconnect(upowerService, upowerManagerPath, upowerPropertiesInterface, QStringLiteral("PropertiesChanged"),
        this, SLOT(handleManagerPropertiesChanged(QString, QVariantMap, QStringList)));
    // The device path is known only after the display device was found; it is needed to undo
    // exactly that subscription.
    if (!devicePath_.isEmpty()) {
        bus_.disconnect(upowerService, devicePath_, upowerPropertiesInterface, QStringLiteral("PropertiesChanged"),
            this, SLOT(handleDevicePropertiesChanged(QString, QVariantMap, QStringList)));
        devicePath_.clear();
    }
    state_ = UPowerPowerState();
    managerRead_ = false;
    deviceRead_ = false;
}

void UPowerPowerSourceMonitor::followDisplayDevice(const QString& path)
{
    // Subscribes before reading, as for the manager, so that no change falls between the two.
    devicePath_ = path;
    bus_.connect(upowerService, devicePath_, upowerPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(handleDevicePropertiesChanged(QString, QVariantMap, QStringList)));
    readAll(upowerManagerPath, upowerManagerInterface, true);
    readAll(devicePath_, upowerDeviceInterface, false);
}

void UPowerPowerSourceMonitor::readAll(const QString& path, const QString& interface, bool isManager)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(upowerService, path, upowerPropertiesInterface, QStringLiteral("GetAll"));
    call << interface;
    // `attempt` is copied when the call is sent, not when the reply comes, which is what makes a
    // late reply recognisable.
    DBusAsyncCall::send(
        bus_, call, callTimeoutMilliseconds, this, [this, isManager, attempt = attempt_](const QDBusMessage& reply) {
            if (attempt != attempt_) {
                return;
            }
            // A failed read is logged and goes on with an empty map. Its half still counts as
            // read, so the other half is not held back for good.
            if (reply.type() != QDBusMessage::ReplyMessage) {
                qCWarning(lcUPower) << "could not read UPower's properties:" << reply.errorMessage();
            }
            const QVariantMap properties = propertyMap(reply);
            if (isManager) {
                state_.applyManager(properties);
                managerRead_ = true;
            } else {
                state_.applyDevice(properties);
                deviceRead_ = true;
            }
            reportWhenRead();
        });
}

void UPowerPowerSourceMonitor::reportWhenRead()
{
    // One half alone would mix real values with defaults, so nothing is reported until both reads
    // are in.
    if (!managerRead_ || !deviceRead_) {
        return;
    }
    const PowerSourceReading reading = state_.reading();
    // A service that has just returned may not know its values yet. If the last reading was 80 %
    // and it first says 0 %, that is held and the wait starts again; if it then says 80 %, the
    // reading goes through at once.
    if (returnSettle_.isActive() && reading != lastUPowerReading_) {
        returnSettle_.start();
        return;
    }
    report(reading);
}

void UPowerPowerSourceMonitor::report(const PowerSourceReading& reading)
{
    // Must be read before the timer is stopped, since the comparison below applies only to a
    // reading that ends the wait early.
    const bool isReturnSettled = returnSettle_.isActive();
    returnSettle_.stop();
    lastUPowerReading_ = reading;
    // A returned UPower that says what was reported last tells nothing new.
    if (isReturnSettled && reading == lastReported_) {
        return;
    }
    lastReported_ = reading;
    Q_EMIT readingReported(reading);
}

void UPowerPowerSourceMonitor::handleManagerPropertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList&)
{
    // Signals for other interfaces of the same object end here, as do changes for which the state
    // returns false.
    if (interface == upowerManagerInterface && state_.applyManager(changed)) {
        reportWhenRead();
    }
}

void UPowerPowerSourceMonitor::handleDevicePropertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == upowerDeviceInterface && state_.applyDevice(changed)) {
        reportWhenRead();
    }
}

void UPowerPowerSourceMonitor::fallBack()
{
    // Already polling: starting over would clear the last reading and report an unchanged one
    // again.
    if (poll_.isActive()) {
        return;
    }
    // What UPower reported last may differ from the folder: its first reading is reported.
    lastFallbackReading_.reset();
    poll_.start();
    // The first reading is taken at once instead of one interval later.
    pollFallback();
}

void UPowerPowerSourceMonitor::pollFallback()
{
    const std::optional<PowerSourceReading> reading = fallback_.read();
    // Without a readable folder nothing is reported and the last reading stands; the timer keeps
    // trying.
    if (!reading || reading == lastFallbackReading_) {
        return;
    }
    lastFallbackReading_ = reading;
    // Noted here too, so that a returned UPower is compared with what listeners heard last,
    // whichever source it came from.
    lastReported_ = reading;
    Q_EMIT readingReported(*reading);
}

} // namespace larkspire
