/*
 * Arms a kernel timer descriptor and lets the event loop's socket notifier call expire when it
 * becomes readable. The stored callback is the shared state: start replaces it, cancel drops it,
 * and expire takes it out before running it.
 */
#include "Platform/Linux/BootClockTimer.h"

#include "Foundation/Logging.h"

#include <QSocketNotifier>

#include <cmath>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace larkspire {

namespace {

LARKSPIRE_LOGGER(lcBootClockTimer, "larkspire.platform.timer")

} // namespace

BootClockTimer::BootClockTimer(QObject* parent) : QObject(parent)
{
    // Non-blocking, so a read after a cancel or restart that took back the expiry fails instead of
    // stalling the main thread.
    descriptor_ = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (descriptor_ < 0) {
        qCWarning(lcBootClockTimer) << "timerfd on CLOCK_BOOTTIME unavailable:" << errno;
        return;
    }
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { expire(); });
}

BootClockTimer::~BootClockTimer()
{
    // The notifier goes first, so the event loop never watches a closed descriptor.
    delete notifier_;
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void BootClockTimer::start(double seconds, std::function<void()> fired)
{
    fired_ = std::move(fired);
    if (descriptor_ < 0) {
        return;
    }
    // Negative and non-finite waits count as zero. A wait of 1.25 becomes 1 second and 250000000
    // nanoseconds.
    const double wait = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    itimerspec value {};
    value.it_value.tv_sec = time_t(std::floor(wait));
    value.it_value.tv_nsec = long((wait - std::floor(wait)) * 1e9);
    // A zero it_value disarms the timer: the shortest real wait instead.
    if (value.it_value.tv_sec == 0 && value.it_value.tv_nsec == 0) {
        value.it_value.tv_nsec = 1;
    }
    timerfd_settime(descriptor_, 0, &value, nullptr);
}

void BootClockTimer::cancel()
{
    fired_ = nullptr;
    if (descriptor_ >= 0) {
        const itimerspec disarmed {};
        timerfd_settime(descriptor_, 0, &disarmed, nullptr);
    }
}

void BootClockTimer::expire()
{
    std::uint64_t expirations = 0;
    if (::read(descriptor_, &expirations, sizeof expirations) != sizeof expirations) {
        return;
    }
    // Emptied before the call, so the callback may start this timer again without its new callback
    // being lost.
    if (auto fired = std::exchange(fired_, nullptr)) {
        fired();
    }
}

} // namespace larkspire
