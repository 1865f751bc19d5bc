/*
 * Answers the interaction's questions by asking the settings, the view model or a callback at each
 * call, and passes its actions on to the view model, its engine or the notification center. The
 * one value kept here is the press scale, whose target and frames live in the animator. The
 * callbacks for an open menu and for the pointer over the window may be left empty; the others are
 * called untested and must be set.
 */
#include "Shared/Gestures/NotchViewModelPointerHost.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/NotchSettingsProviding.h"
#include "Foundation/NotificationCenter.h"

namespace larkspire {

// The animator's starting scale and its callback both read dependencies_, so that member must stay
// declared before pressScale_. Starting from the view model's own scale keeps the first curve from
// jumping.
NotchViewModelPointerHost::NotchViewModelPointerHost(Dependencies dependencies)
    : dependencies_(std::move(dependencies)),
      pressScale_(
          [this](double scale) { dependencies_.viewModel.setPressScale(scale); }, dependencies_.viewModel.pressScale())
{
}

bool NotchViewModelPointerHost::isTapToExpandEnabled() const
{
    return dependencies_.settings.isNotchTapToExpandEnabled();
}

bool NotchViewModelPointerHost::isHoverExpandInteraction() const
{
    return dependencies_.settings.notchExpandInteraction() == NotchExpandInteraction::hover;
}

bool NotchViewModelPointerHost::isClickCollapseInteraction() const
{
    return dependencies_.settings.notchCollapseInteraction() == NotchCollapseInteraction::click;
}

double NotchViewModelPointerHost::pressHoldDuration() const
{
    return dependencies_.settings.notchPressHoldDuration();
}

double NotchViewModelPointerHost::hoverExpandDelay() const
{
    return dependencies_.settings.notchHoverExpandDelay();
}

bool NotchViewModelPointerHost::isHoverHapticEnabled() const
{
    return dependencies_.settings.isNotchHoverHapticEnabled();
}

bool NotchViewModelPointerHost::isDisplayingExpandedLiveActivity() const
{
    return dependencies_.viewModel.isDisplayingExpandedLiveActivity();
}

bool NotchViewModelPointerHost::canExpandActiveLiveActivity() const
{
    return dependencies_.viewModel.canExpandActiveLiveActivity();
}

bool NotchViewModelPointerHost::shouldExpandActiveContentOnClick() const
{
    return dependencies_.viewModel.shouldExpandActiveContentOnClick();
}

bool NotchViewModelPointerHost::shouldExpandActiveContentOnPressAndHold() const
{
    return dependencies_.viewModel.shouldExpandActiveContentOnPressAndHold();
}

bool NotchViewModelPointerHost::shouldExpandActiveContentOnHover() const
{
    return dependencies_.viewModel.shouldExpandActiveContentOnHover();
}

bool NotchViewModelPointerHost::shouldOpenHomePageOnHover() const
{
    return dependencies_.viewModel.shouldOpenHomePageOnHover();
}

bool NotchViewModelPointerHost::shouldCollapseActiveContentOnHoverLeaves() const
{
    return dependencies_.viewModel.shouldCollapseActiveContentOnHoverLeaves();
}

bool NotchViewModelPointerHost::isExpandedWithExpandableContent() const
{
    // Reads the same value that NotchWindowPointerInput compares to detect expansion changes, so
    // both agree on what counts as expanded.
    return dependencies_.viewModel.notchModel().isPresentingExpandedLiveActivity();
}

bool NotchViewModelPointerHost::isHiddenAndIdle() const
{
    const NotchViewModel& viewModel = dependencies_.viewModel;
    // The same three tests switch the gestures off in NotchSwipeGesturePolicy, so a change here
    // belongs there too. Being locked or having a temporary notification makes the answer false
    // even while activities are hidden.
    return viewModel.isActivityPresentationHidden() && !viewModel.isLocked()
        && viewModel.notchModel().temporaryNotificationContent == nullptr;
}

bool NotchViewModelPointerHost::isMenuBarRevealed() const
{
    return dependencies_.viewModel.isMenuBarRevealed();
}

bool NotchViewModelPointerHost::isContentChanging() const
{
    return dependencies_.viewModel.engine().isProcessingQueue();
}

bool NotchViewModelPointerHost::isMenuOpen() const
{
    // Without a callback, no menu counts as open.
    return dependencies_.isMenuOpen && dependencies_.isMenuOpen();
}

bool NotchViewModelPointerHost::displaysContent() const
{
    return dependencies_.viewModel.displayedContent() != nullptr;
}

bool NotchViewModelPointerHost::isPillForm() const
{
    return dependencies_.viewModel.topInset() == 0;
}

bool NotchViewModelPointerHost::reducesMotion() const
{
    return dependencies_.reducesMotion();
}

double NotchViewModelPointerHost::pressScale() const
{
    // Gives the target and not the frame on screen: halfway through growing from 1.0 to 1.08 this
    // already returns 1.08.
    return pressScale_.target();
}

void NotchViewModelPointerHost::setPressScale(double scale, const NotchAnimation& animation)
{
    pressScale_.animateTo(scale, animation);
}

bool NotchViewModelPointerHost::isPressed() const
{
    return dependencies_.viewModel.isPressed();
}

void NotchViewModelPointerHost::setPressed(bool pressed)
{
    dependencies_.viewModel.setPressed(pressed);
}

void NotchViewModelPointerHost::handleActiveContentTap()
{
    dependencies_.viewModel.handleActiveContentTap();
}

void NotchViewModelPointerHost::openActiveWindowLink()
{
    dependencies_.viewModel.openActiveWindowLink();
}

void NotchViewModelPointerHost::handleOutsideClick()
{
    dependencies_.viewModel.engine().handleOutsideClick();
}

void NotchViewModelPointerHost::postIdleHover()
{
    dependencies_.notifications.post(QStringLiteral("LarkspireIdleHover"));
}

void NotchViewModelPointerHost::performHaptic(NotchHaptic)
{
}

// Has three answers: none when the notch's rectangle is unknown, false when the pointer is
// elsewhere, true when it is inside. Callers must keep none apart from false.
std::optional<bool> NotchViewModelPointerHost::isPointerInActiveNotchScreenRect() const
{
    const std::optional<QRectF> rect = dependencies_.activeNotchScreenRect();
    if (!rect) {
        return std::nullopt;
    }
    // Asked before the position is polled, so a false answer here overrules a stale position that
    // still lies inside the rectangle.
    if (dependencies_.mayPointerBeOverWindow && !dependencies_.mayPointerBeOverWindow()) {
        return false;
    }
    return rect->contains(dependencies_.pointerLocation());
}

} // namespace larkspire
