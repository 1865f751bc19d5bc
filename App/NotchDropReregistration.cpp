/*
 * Calls a given function on a window when the login session is reported active or unlocked, and
 * twice more after short delays. Both reports of the session watcher lead to reregister(), and
 * stop() lets go of the repeats as well.
 */
#include "App/NotchDropReregistration.h"

namespace larkspire {

NotchDropReregistration::NotchDropReregistration(
    QWindow& window, Scheduler& scheduler, QDBusConnection systemBus, Register mark, QObject* parent)
    : QObject(parent),
      window_(&window),
      scheduler_(scheduler),
      logind_(std::move(systemBus)),
      register_(std::move(mark))
{
    connect(&logind_, &LogindSessionLockWatcher::sessionActivityReported, this, [this](bool isActive) {
        if (isActive) {
            reregister();
        }
    });
    connect(&logind_, &LogindSessionLockWatcher::lockStateReported, this, [this] {
        if (!logind_.isLocked()) {
            reregister();
        }
    });
}

void NotchDropReregistration::start()
{
    logind_.start();
}

void NotchDropReregistration::stop()
{
    logind_.stop();
    later_.clear();
}

void NotchDropReregistration::reregister()
{
    if (!window_) {
        return;
    }
    register_(*window_);
    // The handles of an earlier report are let go first, so the list holds just the two repeats of
    // the latest one.
    later_.clear();
    for (const double delay : {0.3, 0.8}) {
        later_.push_back(scheduler_.schedule(delay, [this] {
            // Tested again, as the window may be destroyed during the delay.
            if (window_) {
                register_(*window_);
            }
        }));
    }
}

} // namespace larkspire
