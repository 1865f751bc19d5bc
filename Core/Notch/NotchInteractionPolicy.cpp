/*
 * Answers each question from the settings, the engine and a snapshot taken from the presentation
 * provider. Expansion narrows in steps: expandsBy() matches the chosen gesture,
 * isTapToExpandAllowed() adds the tap setting, and canExpandActiveLiveActivity() adds the state of
 * the screen, with the engine asked last. Dragging and swiping share one check for dismissing and
 * one for restoring, and differ only in the setting they pass in. The home page callback is the
 * only thing the policy itself stores besides its sources.
 */
#include "Core/Notch/NotchInteractionPolicy.h"

#include "Core/Notch/NotchEngine.h"
#include "Core/Settings/NotchSettingsProviding.h"

namespace larkspire {

NotchInteractionPolicy::NotchInteractionPolicy(
    const NotchSettingsProviding& settings, const NotchEngine& engine, NotchPresentationProvider presentation)
    : settings_(settings), engine_(engine), presentation_(std::move(presentation))
{
}

bool NotchInteractionPolicy::canExpandActiveLiveActivity() const
{
    const NotchPresentation presentation = presentation_();
    const NotchModel& model = presentation.model;
    if (presentation.isMenuBarRevealed || presentation.isLiveActivityHiddenByFullscreen()) {
        return false;
    }
    if (presentation.isLocked) {
        // While locked, a temporary notification decides alone and the live activity beneath it is
        // not consulted. The defaults are opposite: a notification may expand unless it stays
        // collapsed while locked, a live activity only if it expands while locked.
        if (model.temporaryNotificationContent) {
            if (model.temporaryNotificationContent->staysCollapsedWhileLocked()) {
                return false;
            }
        } else if (!model.liveActivityContent || !model.liveActivityContent->expandsWhileLocked()) {
            return false;
        }
    }
    return engine_.canExpandActiveLiveActivity();
}

bool NotchInteractionPolicy::isTapToExpandAllowed() const
{
    return settings_.isNotchTapToExpandEnabled() && canExpandActiveLiveActivity();
}

bool NotchInteractionPolicy::expandsBy(NotchExpandInteraction interaction) const
{
    // The setting holds one gesture at a time, so at most one of the click, press and hover
    // questions is answered yes.
    return settings_.notchExpandInteraction() == interaction && isTapToExpandAllowed();
}

bool NotchInteractionPolicy::shouldExpandActiveContentOnClick() const
{
    return expandsBy(NotchExpandInteraction::click);
}

bool NotchInteractionPolicy::shouldExpandActiveContentOnPressAndHold() const
{
    return expandsBy(NotchExpandInteraction::pressAndHold);
}

bool NotchInteractionPolicy::shouldExpandActiveContentOnHover() const
{
    return expandsBy(NotchExpandInteraction::hover);
}

bool NotchInteractionPolicy::isHoverExpandInteraction() const
{
    // Looks at the settings alone, so it can be true with nothing on screen to expand.
    return settings_.isNotchTapToExpandEnabled() && settings_.notchExpandInteraction() == NotchExpandInteraction::hover;
}

bool NotchInteractionPolicy::shouldOpenHomePageOnHover() const
{
    // Tested first, so that no presentation is requested when hovering does not expand.
    if (!isHoverExpandInteraction()) {
        return false;
    }
    const NotchPresentation presentation = presentation_();
    if (presentation.isLocked || presentation.isActivityPresentationHidden) {
        return false;
    }
    const NotchModel& model = presentation.model;
    // A notification or an already expanded activity keeps the notch; only a collapsed live
    // activity can give way to the home pages.
    if (model.temporaryNotificationContent || model.isPresentingExpandedLiveActivity()) {
        return false;
    }
    // The home pages themselves answer no through the policy: they expand on a tap.
    if (!model.liveActivityContent) {
        return false;
    }
    return homePageHoverPolicy_ && homePageHoverPolicy_(*model.liveActivityContent);
}

bool NotchInteractionPolicy::shouldCollapseActiveContentOnHoverLeaves() const
{
    const NotchPresentation presentation = presentation_();
    const auto content = presentation.displayedContent();
    // The null test has to come before the content is asked whether it stays open. Such content
    // keeps the notch expanded even with the hoverLeaves setting.
    return settings_.notchCollapseInteraction() == NotchCollapseInteraction::hoverLeaves
        && presentation.isDisplayingExpandedLiveActivity() && content && !content->staysOpenWhenPointerLeaves();
}

bool NotchInteractionPolicy::canRestoreDismissedContent() const
{
    // Either record is enough: with no last dismissed content, one remembered live activity id
    // still allows a restore.
    return !presentation_().isLocked
        && (engine_.hasLastDismissedContent() || !engine_.dismissedLiveActivityIDs().isEmpty());
}

bool NotchInteractionPolicy::canDismissWithGesture(bool gestureEnabled) const
{
    const NotchPresentation presentation = presentation_();
    const auto content = presentation.displayedContent();
    // Content awaiting completion refuses the gesture whatever the settings say.
    if (content && content->awaitsCompletion()) {
        return false;
    }
    if (!gestureEnabled || !settings_.isNotchSwipeDismissEnabled() || presentation.isLiveActivityHiddenByFullscreen()) {
        return false;
    }
    if (!content || !content->isSwipeDismissable()) {
        return false;
    }
    // For such content the same swipe is refused while the notch is collapsed and accepted once it
    // is expanded. The flag comes from the snapshot that supplied the content, so the two belong
    // together.
    if (content->isDismissableOnlyWhenExpanded()) {
        return presentation.model.isLiveActivityExpanded;
    }
    return true;
}

bool NotchInteractionPolicy::canDismissWithMouseDrag() const
{
    return canDismissWithGesture(settings_.isNotchMouseDragGesturesEnabled());
}

bool NotchInteractionPolicy::canDismissWithTrackpadSwipe() const
{
    return canDismissWithGesture(settings_.isNotchTrackpadSwipeGesturesEnabled());
}

bool NotchInteractionPolicy::canRestoreWithGesture(bool gestureEnabled) const
{
    // The gesture's own switch and the restore setting must both be on before the engine's records
    // are consulted.
    return gestureEnabled && settings_.isNotchSwipeRestoreEnabled() && canRestoreDismissedContent();
}

bool NotchInteractionPolicy::canRestoreWithMouseDrag() const
{
    return canRestoreWithGesture(settings_.isNotchMouseDragGesturesEnabled());
}

bool NotchInteractionPolicy::canRestoreWithTrackpadSwipe() const
{
    return canRestoreWithGesture(settings_.isNotchTrackpadSwipeGesturesEnabled());
}

} // namespace larkspire
