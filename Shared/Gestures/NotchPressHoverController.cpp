/*
 * Turns presses and hover on the notch into taps, expansions, collapses, home-page requests and
 * scale animations, which the host carries out. Delayed work is guarded by tokens: a timer
 * callback acts only while its token still sits in the matching field, so clearing or replacing
 * the field cancels it. Hover expansion, the home-page request and the check after it share one
 * hover token, hence at most one of them waits at a time. A press begins with the first pressMoved
 * and ends with pressReleased, and resetInteractionState returns the scale and pressed state.
 */
#include "Shared/Gestures/NotchPressHoverController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace larkspire {

NotchAnimation NotchPressHoverController::cushionRebound()
{
    return NotchAnimation::spring(0.3, 0.55, 0);
}

NotchPressHoverController::NotchPressHoverController(
    Scheduler& scheduler, NotchPointerHost& host, double tapMovementTolerance)
    : scheduler_(scheduler), host_(host), tapMovementTolerance_(tapMovementTolerance)
{
}

double NotchPressHoverController::grownScale() const
{
    return host_.isPillForm() ? kGrownScalePill : kGrownScaleNotch;
}

// When true, a press only cushions the scale instead of growing it, and a release that is no tap
// keeps the scale while the pointer hovers.
bool NotchPressHoverController::shouldUseHoverExpansion() const
{
    return host_.isTapToExpandEnabled() && host_.isHoverExpandInteraction() && host_.canExpandActiveLiveActivity();
}

// Handles press-down and later moves alike. An expanded live activity that collapses on click is
// tracked without hold expansion; an otherwise open or hidden notch drops the press; the rest may
// expand.
void NotchPressHoverController::pressMoved(QPointF location, const QRectF& hitBounds)
{
    if (host_.isClickCollapseInteraction() && host_.isDisplayingExpandedLiveActivity()) {
        trackPress(location, hitBounds, false);
        return;
    }
    if (host_.isHiddenAndIdle() || host_.isExpandedWithExpandableContent()) {
        // Presses inside an open panel neither scale nor expand the notch.
        resetInteractionState(true);
        return;
    }
    trackPress(location, hitBounds, true);
}

void NotchPressHoverController::trackPress(QPointF location, const QRectF& hitBounds, bool allowsExpansionScheduling)
{
    if (didCompleteExpandAction_) {
        return;
    }
    // Leaving the bounds ends the press; coming back in with the button down starts a new one from
    // that point.
    if (!hitBounds.contains(location)) {
        resetInteractionState(true);
        return;
    }
    if (!host_.isPressed()) {
        host_.setPressed(true);
        initialPressLocation_ = location;
        isPressValidForTap_ = true;
        didCompleteExpandAction_ = false;
        if (!allowsExpansionScheduling || shouldUseHoverExpansion()) {
            pressCushion();
        } else {
            startPressAnimation();
        }
    }
    if (initialPressLocation_) {
        const QPointF moved = location - *initialPressLocation_;
        // With a tolerance of 5, a move of (3, 4) is exactly 5 and still a tap; farther travel
        // spoils it for the rest of the press, even on return.
        if (tapMovementTolerance_ < std::hypot(moved.x(), moved.y())) {
            isPressValidForTap_ = false;
            pendingHoldToken_.reset();
        }
    }
    if (allowsExpansionScheduling && isPressValidForTap_) {
        schedulePressHoldExpansionIfNeeded();
    }
}

void NotchPressHoverController::pressReleased(QPointF location, const QRectF& hitBounds)
{
    const bool inside = hitBounds.contains(location);
    if (didCompleteExpandAction_) {
        // The press already expanded the notch; its release does nothing more.
        resetInteractionState(true);
    } else if (host_.isClickCollapseInteraction() && host_.isDisplayingExpandedLiveActivity()) {
        // Read before the reset, which clears the tap flag.
        const bool wasTap = inside && isPressValidForTap_;
        resetInteractionState(true);
        if (wasTap) {
            host_.handleOutsideClick();
        }
    } else if (host_.isHiddenAndIdle() || host_.isExpandedWithExpandableContent()) {
        resetInteractionState(true);
    } else {
        const bool isTap = inside && isPressValidForTap_;
        const bool isControlClick = isPressTakenByContent_;
        // A tap leaves the scale to its settle timer or the cushion's rest scale; another release
        // springs it back to 1 unless hover expansion still holds it.
        bool cancelScale = !isTap;
        if (!isTap && shouldUseHoverExpansion()) {
            cancelScale = !isHovering_; // a hovering pointer keeps its hover scale
        }
        resetInteractionState(cancelScale);
        // A control that took the press blocks only the window link here, not expansion on click.
        if (host_.shouldExpandActiveContentOnClick()) {
            if (isTap) {
                host_.handleActiveContentTap();
            }
        } else if (isTap && !isControlClick) {
            host_.openActiveWindowLink();
        }
    }
    // The resets leave this flag alone, so it is cleared here for the next press.
    didCompleteExpandAction_ = false;
}

// Must come after the press's first pressMoved, which sets the tap flag to true. With an expanded
// live activity the release then no longer counts as a tap, so it does not collapse the notch.
void NotchPressHoverController::pressTakenByContent()
{
    isPressTakenByContent_ = true;
    if (host_.isDisplayingExpandedLiveActivity()) {
        isPressValidForTap_ = false;
    }
}

// Cancels pending hold, hover and collapse work by dropping their tokens, and ends the press. With
// true the scale springs to 1; with false a cushioned scale returns to its value before the press,
// and any other scale stays. Hover state and didCompleteExpandAction_ are left to the callers.
void NotchPressHoverController::resetInteractionState(bool cancelScaleAnimation)
{
    pendingHoldToken_.reset();
    pendingHoverToken_.reset();
    hasMoveDuringPendingHover_ = false;
    pendingCollapseToken_.reset();
    initialPressLocation_.reset();
    isPressValidForTap_ = false;
    isPressTakenByContent_ = false;
    if (cancelScaleAnimation) {
        pressAnimationToken_.reset();
        if (host_.pressScale() != 1.0) {
            host_.setPressScale(1.0, cushionRebound());
        }
    } else if (cushionRestScale_ && host_.pressScale() != *cushionRestScale_) {
        host_.setPressScale(*cushionRestScale_, cushionRebound());
    }
    cushionRestScale_.reset();
    if (host_.isPressed()) {
        host_.setPressed(false);
    }
}

// Multiplies the current scale by the cushion factor and remembers the old value for
// resetInteractionState. With reduced motion nothing is remembered, so the reset has no cushion to
// undo.
void NotchPressHoverController::pressCushion()
{
    if (host_.reducesMotion()) {
        return;
    }
    pressAnimationToken_.reset();
    cushionRestScale_ = host_.pressScale();
    host_.setPressScale(*cushionRestScale_ * kCushionFactor, NotchAnimation::easeOut(kCushionDuration));
}

void NotchPressHoverController::startPressAnimation()
{
    if (host_.reducesMotion()) {
        return;
    }
    const Token token = nextToken();
    const double duration = host_.pressHoldDuration();
    pressAnimationToken_ = token;
    host_.setPressScale(1.0, NotchAnimation());
    host_.setPressScale(grownScale(), NotchAnimation::easeOut(duration));
    pressGrowTask_ = scheduler_.schedule(duration, [this, token] { runPressGrowSettle(token); });
}

void NotchPressHoverController::runPressGrowSettle(Token token)
{
    // A reset, cushion or newer growth has since taken over the scale.
    if (pressAnimationToken_ != token) {
        return;
    }
    pressAnimationToken_.reset();
    host_.setPressScale(1.0, NotchAnimation::easeOut(kPressGrowReturnDuration));
}

void NotchPressHoverController::schedulePressHoldExpansionIfNeeded()
{
    if (pendingHoldToken_ || !host_.shouldExpandActiveContentOnPressAndHold()) {
        return;
    }
    const Token token = nextToken();
    pendingHoldToken_ = token;
    holdTask_ = scheduler_.schedule(host_.pressHoldDuration(), [this, token] { runHoldExpansion(token); });
}

// Expands once the hold time is up, after asking the host again, as its state may have changed
// meanwhile. A hold declined by the host keeps its token, so further moves in the same press do
// not schedule another.
void NotchPressHoverController::runHoldExpansion(Token token)
{
    if (pendingHoldToken_ != token || !host_.isPressed() || !host_.shouldExpandActiveContentOnPressAndHold()
        || host_.isExpandedWithExpandableContent()) {
        return;
    }
    pendingHoldToken_.reset();
    // Set before the host expands, so moves and the release of this press do nothing more.
    didCompleteExpandAction_ = true;
    host_.performHaptic(NotchHaptic::alignment);
    resetInteractionState(true);
    host_.handleActiveContentTap();
}

void NotchPressHoverController::hoverChanged(bool hovering)
{
    const bool was = isHovering_;
    isHovering_ = hovering;
    if (hovering != was) {
        // Repeated calls from hoverContinued keep the flag, so it holds for one whole stay of the
        // pointer.
        hasSeenOpenDuringHover_ = hovering && host_.isExpandedWithExpandableContent();
    }
    if (hovering) {
        pendingCollapseToken_.reset();
        if (!was && host_.isHoverHapticEnabled()
            && (host_.canExpandActiveLiveActivity() || host_.shouldOpenHomePageOnHover())
            && !host_.isExpandedWithExpandableContent()) {
            host_.performHaptic(NotchHaptic::levelChange);
        }
        if (host_.shouldOpenHomePageOnHover()) {
            scheduleIdleHoverHomePageIfNeeded();
            return;
        }
    }
    if (host_.shouldExpandActiveContentOnHover() && !host_.isHiddenAndIdle()
        && !host_.isExpandedWithExpandableContent()) {
        if (!hovering) {
            // The reset drops the collapse token, so it has to run before the collapse is
            // scheduled.
            resetHoverState();
            scheduleHoverCollapseIfNeeded();
        } else {
            didCompleteExpandAction_ = false;
            startHoverAnimation();
            // Once this holds the hover token, the home-page call below returns at its first
            // check.
            scheduleHoverExpansionIfNeeded();
            scheduleIdleHoverHomePageIfNeeded();
        }
        return;
    }
    if (!hovering) {
        resetHoverState();
        scheduleHoverCollapseIfNeeded();
    } else {
        scheduleIdleHoverHomePageIfNeeded();
    }
}

// Judges the hover again on a pointer move. A notch already seen open during this stay is left
// alone, so one that closed does not reopen until the pointer leaves and returns.
void NotchPressHoverController::hoverContinued()
{
    if (!isHovering_ || hasSeenOpenDuringHover_ || host_.isPressed() || host_.isExpandedWithExpandableContent()) {
        return;
    }
    if (pendingHoverToken_) {
        // Neither restarted nor repeated: looked at again only if the pending hover declines.
        hasMoveDuringPendingHover_ = true;
        return;
    }
    hoverChanged(true);
}

void NotchPressHoverController::judgeMoveKeptDuringPendingHover()
{
    if (std::exchange(hasMoveDuringPendingHover_, false)) {
        hoverContinued();
    }
}

void NotchPressHoverController::startHoverAnimation()
{
    // Without this an earlier press growth would shrink the hover scale when its timer ends.
    pressAnimationToken_.reset();
    if (host_.reducesMotion()) {
        return;
    }
    host_.setPressScale(grownScale(), NotchAnimation::easeOut(std::min(host_.hoverExpandDelay(), kHoverGrowLongest)));
}

void NotchPressHoverController::scheduleHoverExpansionIfNeeded()
{
    if (pendingHoverToken_ || !isHovering_ || !host_.shouldExpandActiveContentOnHover()) {
        return;
    }
    const Token token = nextToken();
    pendingHoverToken_ = token;
    hoverTask_ = scheduler_.schedule(host_.hoverExpandDelay(), [this, token] { runHoverExpansion(token); });
}

void NotchPressHoverController::runHoverExpansion(Token token)
{
    if (pendingHoverToken_ != token) {
        return;
    }
    // Done with, whether it expands or not: a later move may judge the hover again.
    pendingHoverToken_.reset();
    // Conditions are checked anew after the delay; if they fail, a move made during it gets
    // another judgement.
    if (!isHovering_ || !host_.shouldExpandActiveContentOnHover() || host_.isExpandedWithExpandableContent()
        || host_.isHiddenAndIdle()) {
        judgeMoveKeptDuringPendingHover();
        return;
    }
    hasMoveDuringPendingHover_ = false;
    const bool wasPressed = host_.isPressed();
    didCompleteExpandAction_ = true;
    host_.performHaptic(NotchHaptic::alignment);
    resetInteractionState(true);
    host_.handleActiveContentTap();
    if (!wasPressed) {
        // Only a held button's release is swallowed after a hover expansion.
        didCompleteExpandAction_ = false;
    }
}

// Shares the hover timer with expansion. Shown content blocks the request unless the host wants
// the home page on hover.
void NotchPressHoverController::scheduleIdleHoverHomePageIfNeeded()
{
    if (pendingHoverToken_ || !isHovering_) {
        return;
    }
    if (!host_.isTapToExpandEnabled() || !host_.isHoverExpandInteraction() || host_.isMenuBarRevealed()) {
        return;
    }
    if (host_.displaysContent() && !host_.shouldOpenHomePageOnHover()) {
        return;
    }
    if (host_.isExpandedWithExpandableContent() || host_.isHiddenAndIdle()) {
        return;
    }
    const Token token = nextToken();
    pendingHoverToken_ = token;
    hoverTask_ = scheduler_.schedule(host_.hoverExpandDelay(), [this, token] { runHomePageRequest(token); });
}

void NotchPressHoverController::runHomePageRequest(Token token)
{
    if (pendingHoverToken_ != token) {
        return;
    }
    pendingHoverToken_.reset();
    if (!isHovering_ || host_.isMenuBarRevealed() || (host_.displaysContent() && !host_.shouldOpenHomePageOnHover())
        || host_.isExpandedWithExpandableContent()) {
        judgeMoveKeptDuringPendingHover();
        return;
    }
    if (host_.shouldOpenHomePageOnHover()) {
        host_.performHaptic(NotchHaptic::alignment);
    }
    host_.postIdleHover();
    if (!std::exchange(hasMoveDuringPendingHover_, false)) {
        return;
    }
    // The notch answers the request on a later turn and may let it lapse (what it
    // shows changed meanwhile): the move kept for it is judged once it has answered.
    const Token answerToken = nextToken();
    // Using the hover token again lets a leave or reset cancel this check, and holds back moves
    // made before it.
    pendingHoverToken_ = answerToken;
    hoverTask_ = scheduler_.schedule(0, [this, answerToken] { runHomePageAnswerCheck(answerToken); });
}

void NotchPressHoverController::runHomePageAnswerCheck(Token token)
{
    if (pendingHoverToken_ != token) {
        return;
    }
    pendingHoverToken_.reset();
    hasMoveDuringPendingHover_ = false;
    hoverContinued();
}

// Ends hover and collapse work only: unlike resetInteractionState it leaves the press, its hold
// timer and its tap flag in place.
void NotchPressHoverController::resetHoverState()
{
    pendingHoverToken_.reset();
    hasMoveDuringPendingHover_ = false;
    pressAnimationToken_.reset();
    pendingCollapseToken_.reset();
    if (host_.pressScale() != 1.0) {
        host_.setPressScale(1.0, NotchAnimation::easeOut(kHoverResetDuration));
    }
}

void NotchPressHoverController::scheduleHoverCollapseIfNeeded()
{
    if (!host_.shouldCollapseActiveContentOnHoverLeaves()) {
        return;
    }
    const Token token = nextToken();
    pendingCollapseToken_ = token;
    const double elapsed = scheduler_.now() - lastExpansionTime_;
    // If the minimum were 1 and the delay 0.2, leaving 0.3 after expansion would wait 0.7, and
    // leaving after 2 would wait 0.2.
    const double delay = std::max(kCollapseMinimumOpen - elapsed, kCollapseDelay);
    collapseTask_ = scheduler_.schedule(delay, [this, token] { runCollapse(token); });
}

void NotchPressHoverController::runCollapse(Token token)
{
    if (pendingCollapseToken_ != token || isHovering_) {
        return;
    }
    // Judged on what the notch goes on to show: content it was just sent (customise
    // mode chosen from the menu beside it) may stay open when the pointer is away.
    // While its menu is open, or the pointer is still over the notch's area without
    // the window hearing of it (a menu held the pointer as it left), the pointer
    // may leave without a word to the window: it is looked at again.
    if (host_.isContentChanging()
        || (host_.shouldCollapseActiveContentOnHoverLeaves()
            && (host_.isMenuOpen() || host_.isPointerInActiveNotchScreenRect().value_or(false)))) {
        // The same token is kept, so the pointer's return still cancels the repeated check.
        collapseTask_ = scheduler_.schedule(kCollapseDelay, [this, token] { runCollapse(token); });
        return;
    }
    pendingCollapseToken_.reset();
    if (!host_.shouldCollapseActiveContentOnHoverLeaves()) {
        return;
    }
    host_.handleOutsideClick();
}

void NotchPressHoverController::presentationEnded()
{
    resetInteractionState(true);
}

void NotchPressHoverController::activityPresentationHiddenChanged()
{
    if (host_.isHiddenAndIdle()) {
        resetInteractionState(true);
    }
}

// Starts the minimum open time that a collapse waits for, and marks this stay of the pointer as
// having seen the notch open.
void NotchPressHoverController::expandedWithExpandableContentChanged(bool expanded)
{
    if (expanded) {
        lastExpansionTime_ = scheduler_.now();
        hasSeenOpenDuringHover_ = hasSeenOpenDuringHover_ || isHovering_;
    }
}

// Clears the completed-expansion flag too, or trackPress would ignore the next press if no release
// came.
void NotchPressHoverController::disappeared()
{
    resetInteractionState(true);
    didCompleteExpandAction_ = false;
}

} // namespace larkspire
