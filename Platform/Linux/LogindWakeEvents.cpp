/*
 * Turns one D-Bus signal into a call of a stored function. start() stores the function and
 * subscribes if no subscription stands, the slot calls the function when the signal's argument is
 * false, and stop() drops both, after which start() may be called again.
 */
#include "Platform/Linux/LogindWakeEvents.h"

#include "Foundation/Logging.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcLogindWake, "larkspire.platform.wake")

namespace {

const QString wakeService = QStringLiteral("org.freedesktop.login1");
const QString wakeManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString wakeManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString prepareForSleep = QStringLiteral("PrepareForSleep");

} // namespace

LogindWakeEvents::LogindWakeEvents(QDBusConnection systemBus, QObject* parent)
    : QObject(parent), bus_(std::move(systemBus))
{
}

LogindWakeEvents::~LogindWakeEvents()
{
    stop();
}

void LogindWakeEvents::start(std::function<void()> woke)
{
    // Replaced even while subscribed, so a second start() only swaps the function.
    woke_ = std::move(woke);
    if (isConnected_) {
        return;
    }
    if (!bus_.isConnected()) {
        qCInfo(lcLogindWake) << "no system bus: wake from sleep is not followed";
        return;
    }
    // Naming the service makes QtDBus deliver only the signals of its current owner.
    isConnected_ = bus_.connect(
        wakeService, wakeManagerPath, wakeManagerInterface, prepareForSleep, this, SLOT(handlePrepareForSleep(bool)));
    // isConnected_ stays false, so a later start() tries again.
    if (!isConnected_) {
        qCWarning(lcLogindWake) << "could not follow logind's sleep signal:" << bus_.lastError().message();
    }
}

void LogindWakeEvents::stop()
{
    woke_ = nullptr;
    if (isConnected_) {
        bus_.disconnect(wakeService, wakeManagerPath, wakeManagerInterface, prepareForSleep, this,
            SLOT(handlePrepareForSleep(bool)));
        isConnected_ = false;
    }
}

void LogindWakeEvents::handlePrepareForSleep(bool isGoingToSleep)
{
    if (!isGoingToSleep && woke_) {
        // The copy keeps the function alive while it runs, since it may itself call stop() or
        // start(), which overwrite woke_.
        const auto woke = woke_;
        woke();
    }
}

} // namespace larkspire
