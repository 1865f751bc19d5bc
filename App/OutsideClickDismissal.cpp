/*
 * Turns presses reported while the notch is expanded into a collapse. An expansion notes the time
 * and starts the click monitor; a collapse stops it and ends text input. A press that is not the
 * menu's has its location taken at once, but it is judged in a posted task, against the state of
 * that later moment.
 */
#include "App/OutsideClickDismissal.h"

#include "App/GlobalClickMonitor.h"
#include "Foundation/Logging.h"

#include <QPointer>

namespace larkspire {

LARKSPIRE_LOGGER(lcOutsideClick, "larkspire.app.shell")

OutsideClickDismissal::OutsideClickDismissal(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

void OutsideClickDismissal::expansionChanged(bool expanded)
{
    // lastExpanded_ starts empty, so the first call takes effect even when it reports false.
    if (lastExpanded_ == expanded) {
        return;
    }
    lastExpanded_ = expanded;
    if (expanded) {
        startOutsideClickMonitoring();
        return;
    }
    stopOutsideClickMonitoring();
    dependencies_.endTextInput();
}

void OutsideClickDismissal::startOutsideClickMonitoring()
{
    expansionTime_ = dependencies_.scheduler.now();
    dependencies_.clicks.start([this, guard = QPointer(this)](PointerButton, quint64 time) {
        if (dependencies_.isMenuPress && dependencies_.isMenuPress(time)) {
            qCInfo(lcOutsideClick) << "the press is the menu's: the notch stays open";
            return;
        }
        const QPointF location = dependencies_.pointerLocation();
        // This object may be gone before the task runs, hence the guard.
        dependencies_.scheduler.post([guard, location] {
            if (guard) {
                guard->handleOutsideClick(location);
            }
        });
    });
}

void OutsideClickDismissal::stopOutsideClickMonitoring()
{
    dependencies_.clicks.stop();
}

bool OutsideClickDismissal::shouldHandleOutsideClick() const
{
    // A press exactly 0.35 s after the expansion still falls within the default period.
    return dependencies_.isLiveActivityExpanded() && dependencies_.scheduler.now() - expansionTime_ > gracePeriod_;
}

void OutsideClickDismissal::handleOutsideClick(QPointF screenLocation)
{
    if (!shouldHandleOutsideClick()) {
        return;
    }
    const std::optional<QRectF> notch = dependencies_.activeNotchScreenRect();
    // With no notch rectangle known, any location counts as outside.
    if (!notch || !notch->contains(screenLocation)) {
        dependencies_.handleOutsideClick();
        return;
    }
    qCInfo(lcOutsideClick) << "a click on the notch leaves it open";
}

void OutsideClickDismissal::handlePointerGoneToUnseenWindow()
{
    if (dependencies_.clicks.isMonitoring() && shouldHandleOutsideClick()) {
        dependencies_.handleOutsideClick();
    }
}

} // namespace larkspire
