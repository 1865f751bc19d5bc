#pragma once

// The notch's pointer interaction apart from swipes and wheels: press, hold,
// click, hover and leave become scale feedback (the host's press scale),
// expansion of the active content, collapse of an open panel, and the
// idle-hover request for the home pages.
//
//   NotchPressHoverController controller(scheduler, host);
//   controller.pressMoved(localPos, QRectF(QPointF(), baseSize));   // at mouse-down and every move
//   controller.pressReleased(localPos, hitRect);
//   controller.hoverChanged(true);
//
// Every delay (press-hold, hover expansion, home-page request, collapse,
// press-grow settle) is a scheduler task carrying a fresh token; a task acts
// only while its token is still the kept one and re-tests its preconditions
// when it runs. Clearing the token cancels it; destroying the controller
// cancels all of them.

#include "Foundation/Scheduler.h"
#include "Shared/Gestures/NotchPointerHost.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <limits>
#include <optional>

namespace larkspire {

class NotchPressHoverController {
public:
    static constexpr double kCushionFactor = 0.985;
    static constexpr double kCushionDuration = 0.07;
    static constexpr double kGrownScalePill = 1.14;
    static constexpr double kGrownScaleNotch = 1.08;
    static constexpr double kPressGrowReturnDuration = 0.25;
    static constexpr double kHoverGrowLongest = 0.25;
    static constexpr double kHoverResetDuration = 0.12;
    static constexpr double kCollapseMinimumOpen = 0.5;
    static constexpr double kCollapseDelay = 0.18;

    static NotchAnimation cushionRebound();

    NotchPressHoverController(Scheduler& scheduler, NotchPointerHost& host, double tapMovementTolerance = 8);
    NotchPressHoverController(const NotchPressHoverController&) = delete;
    NotchPressHoverController& operator=(const NotchPressHoverController&) = delete;

    void pressMoved(QPointF location, const QRectF& hitBounds);
    void pressReleased(QPointF location, const QRectF& hitBounds);
    // A control of the shown content took the current press (a button, the
    // agent menu's label): its release is the control's click, not a click
    // on the content, so it collapses no open panel and opens no window link
    // (the drive notice's eject button does not open the drive).
    void pressTakenByContent();
    void hoverChanged(bool hovering);
    // The pointer moved on the notch without a button held, or what the notch
    // shows changed under it. A hover that has led nowhere yet (it began before
    // the notch could act on it: while the program was starting, or its content
    // was hidden) is judged again, as if it had just begun. A move while a hover
    // is pending is kept for it: should that hover come to nothing, the move is
    // judged then. Once the notch has been open during a hover, only leaving and
    // coming back opens it again.
    void hoverContinued();
    // The displayed model's presentation id became none: nothing is shown.
    void presentationEnded();
    void activityPresentationHiddenChanged();
    void expandedWithExpandableContentChanged(bool expanded);
    void disappeared();

    bool isHovering() const { return isHovering_; }
    bool hasPendingHoldExpansion() const { return pendingHoldToken_.has_value(); }
    bool hasPendingHoverAction() const { return pendingHoverToken_.has_value(); }
    bool hasPendingCollapse() const { return pendingCollapseToken_.has_value(); }

private:
    using Token = std::uint64_t;

    void trackPress(QPointF location, const QRectF& hitBounds, bool allowsExpansionScheduling);
    void resetInteractionState(bool cancelScaleAnimation);
    bool shouldUseHoverExpansion() const;
    void pressCushion();
    void startPressAnimation();
    void schedulePressHoldExpansionIfNeeded();
    void startHoverAnimation();
    void scheduleHoverExpansionIfNeeded();
    void scheduleIdleHoverHomePageIfNeeded();
    void resetHoverState();
    void scheduleHoverCollapseIfNeeded();
    double grownScale() const;
    Token nextToken() { return ++lastToken_; }

    void runHoldExpansion(Token token);
    void runHoverExpansion(Token token);
    void runHomePageRequest(Token token);
    void runHomePageAnswerCheck(Token token);
    void judgeMoveKeptDuringPendingHover();
    void runCollapse(Token token);
    void runPressGrowSettle(Token token);

    Scheduler& scheduler_;
    NotchPointerHost& host_;
    const double tapMovementTolerance_;

    Token lastToken_ = 0;
    std::optional<Token> pendingHoldToken_;
    std::optional<Token> pendingHoverToken_;
    std::optional<Token> pressAnimationToken_;
    std::optional<Token> pendingCollapseToken_;
    std::optional<QPointF> initialPressLocation_;
    bool isPressValidForTap_ = false;
    bool isPressTakenByContent_ = false;
    bool didCompleteExpandAction_ = false;
    bool isHovering_ = false;
    bool hasSeenOpenDuringHover_ = false;
    bool hasMoveDuringPendingHover_ = false;
    double lastExpansionTime_ = -std::numeric_limits<double>::infinity();
    std::optional<double> cushionRestScale_;

    DelayedTask holdTask_;
    DelayedTask hoverTask_;
    DelayedTask collapseTask_;
    DelayedTask pressGrowTask_;
};

} // namespace larkspire
