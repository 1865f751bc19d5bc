/*
 * Times an expansion through a single task handle, expansionTask_, which carries whichever wait is
 * current: a content check, the settle delay or the finish delay. A request by id reaches
 * performActiveLiveActivityExpansion() once the activity is installed and the policy agrees, at
 * once or after waitForContent() has found it. switchExpanded() and
 * presentAboveCurrentContentWhileOpen() try the engine's direct route first and fall back to that
 * path.
 */
#include "Core/Notch/NotchExpansionChoreography.h"

#include "Core/Notch/NotchEngine.h"
#include "Foundation/MainThread.h"

namespace larkspire {

namespace {

constexpr double settleDelay = 0.016;
constexpr double finishDelay = 0.120;
constexpr double contentCheckInterval = 0.025;
constexpr int contentChecks = 20;
constexpr double presentationBoostLifetime = 1.5;

} // namespace

NotchExpansionChoreography::NotchExpansionChoreography(Scheduler& scheduler, NotchEngine& engine,
    const NotchInteractionPolicy& policy, NotchPresentationProvider presentation, QObject* parent)
    : QObject(parent), scheduler_(scheduler), engine_(engine), policy_(policy), presentation_(std::move(presentation))
{
}

bool NotchExpansionChoreography::isLiveActivityInstalled(const QString& id) const
{
    return presentation_().isLiveActivityInstalled(id);
}

void NotchExpansionChoreography::cancelExpansion()
{
    expansionTask_.cancel();
}

void NotchExpansionChoreography::performActiveLiveActivityExpansion()
{
    cancelExpansion();
    // The policy is not asked again after the settle delay; what the tap does by then is left to
    // the engine.
    expansionTask_ = scheduler_.schedule(settleDelay, weakly(this, [this] {
        engine_.handleActiveContentTap();
        // The handle stays pending while the expansion settles.
        expansionTask_ = scheduler_.schedule(finishDelay, [] { });
    }));
}

void NotchExpansionChoreography::expandActiveLiveActivity(const QString& id)
{
    if (isLiveActivityInstalled(id)) {
        if (policy_.canExpandActiveLiveActivity()) {
            performActiveLiveActivityExpansion();
        }
        return;
    }
    cancelExpansion();
    waitForContent(id, contentChecks);
}

void NotchExpansionChoreography::waitForContent(const QString& id, int checksLeft)
{
    expansionTask_ = scheduler_.schedule(contentCheckInterval, weakly(this, [this, id, checksLeft] {
        if (isLiveActivityInstalled(id)) {
            // Drops the handle of the check now running, so that nothing counts as pending when
            // the policy refuses.
            expansionTask_ = DelayedTask();
            if (policy_.canExpandActiveLiveActivity()) {
                performActiveLiveActivityExpansion();
            }
            return;
        }
        // Counting down from 20, the check made with 1 left is the last: nothing is scheduled
        // after it and the request lapses.
        if (checksLeft > 1) {
            waitForContent(id, checksLeft - 1);
        }
    }));
}

void NotchExpansionChoreography::presentAboveCurrentContentWhileOpen(const QString& id)
{
    cancelExpansion();
    if (engine_.presentExpanded(id)) {
        return;
    }
    // Set before the expansion is requested, so that the boost already counts when the activity
    // reaches the stack.
    engine_.setPresentationBoostID(id);
    expandActiveLiveActivity(id);
    // Kept out of expansionTask_, so a later request does not cancel the clearing. The 1.5 s
    // outlast the longest wait: 0.5 + 0.016 + 0.12 = 0.636 s.
    scheduler_
        .schedule(presentationBoostLifetime, weakly(this, [this] { engine_.clearPresentationBoostIfCollapsed(); }))
        .detach();
}

void NotchExpansionChoreography::switchExpanded(const QString& id)
{
    cancelExpansion();
    if (!engine_.switchExpanded(id)) {
        presentAboveCurrentContentWhileOpen(id);
    }
}

void NotchExpansionChoreography::handleActiveContentTap()
{
    if (!policy_.isTapToExpandAllowed()) {
        return;
    }
    const auto content = presentation_().displayedContent();
    // Without content, or with content that has no action, the function is empty and the tap
    // expands instead.
    if (const auto action = content ? content->tapAction() : std::function<void()>()) {
        action();
        return;
    }
    performActiveLiveActivityExpansion();
}

} // namespace larkspire
