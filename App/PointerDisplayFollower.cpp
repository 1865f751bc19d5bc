/*
 * Polls which display the pointer is on and calls back when it changes. A new display is
 * remembered only if the callback returns true; after a false, the next poll offers it again while
 * the pointer stays there.
 */
#include "App/PointerDisplayFollower.h"

#include "Platform/ScreenProvider.h"

#include <QPointer>

namespace larkspire {

PointerDisplayFollower::PointerDisplayFollower(ScreenProvider& screens, Scheduler& scheduler, QObject* parent)
    : QObject(parent), screens_(screens), scheduler_(scheduler)
{
}

void PointerDisplayFollower::start(std::function<bool()> onDisplayChange)
{
    onDisplayChange_ = std::move(onDisplayChange);
    // The starting display is the baseline, so it is not itself reported as a change.
    lastDisplayID_ = displayUnderPointer();
    // A repeated start() swaps the callback without adding a second chain of timers.
    if (!timer_.isPending()) {
        scheduleNextCheck();
    }
}

void PointerDisplayFollower::stop()
{
    timer_.cancel();
    onDisplayChange_ = nullptr;
    lastDisplayID_.reset();
}

std::optional<quint32> PointerDisplayFollower::displayUnderPointer() const
{
    const std::optional<QPointF> pointer = screens_.pointerLocation();
    if (!pointer) {
        return std::nullopt;
    }
    for (const ScreenDescription& screen : screens_.screens()) {
        if (screen.displayID && screen.frame.contains(*pointer)) {
            return screen.displayID;
        }
    }
    return std::nullopt;
}

void PointerDisplayFollower::scheduleNextCheck()
{
    timer_ = scheduler_.schedule(pollInterval, [guard = QPointer(this)] {
        if (guard) {
            guard->scheduleNextCheck();
            guard->check();
        }
    });
}

void PointerDisplayFollower::check()
{
    const std::optional<quint32> display = displayUnderPointer();
    // A pointer on no known display changes nothing, so coming back to the remembered display is
    // not reported.
    if (!display || display == lastDisplayID_ || !onDisplayChange_) {
        return;
    }
    if (onDisplayChange_()) {
        lastDisplayID_ = display;
    }
}

} // namespace larkspire
