/*
 * Applies the hiding rules for a revealed menu bar and for fullscreen to the model.
 * displayedModel() gives a changed copy, while displayedContent() and the expanded check answer
 * from the original, so a change to a rule has to be made in all of them.
 */
#include "Core/Notch/NotchPresentation.h"

namespace larkspire {

NotchModel NotchPresentation::displayedModel() const
{
    NotchModel displayed = model;
    // The expanded flag is already false in this branch, so only the content has to go.
    if (isMenuBarRevealed && !displayed.isLiveActivityExpanded && !displayed.temporaryNotificationContent) {
        displayed.liveActivityContent.reset();
    } else if (isActivityPresentationHidden && !isLocked) {
        displayed.liveActivityContent.reset();
        // Without this, an expandable notification left on display would be presented in its
        // expanded form.
        displayed.isLiveActivityExpanded = false;
    }
    return displayed;
}

NotchContentPointer NotchPresentation::displayedContent() const
{
    // The same rules as displayedModel(), without copying the model.
    if (model.temporaryNotificationContent) {
        return model.temporaryNotificationContent;
    }
    if (isMenuBarRevealed && !model.isLiveActivityExpanded) {
        return nullptr;
    }
    if (isActivityPresentationHidden && !isLocked) {
        return nullptr;
    }
    return model.liveActivityContent;
}

bool NotchPresentation::isDisplayingExpandedLiveActivity() const
{
    // Fullscreen hiding collapses the displayed model; a revealed menu bar never touches an expanded one.
    const bool isExpanded = model.isLiveActivityExpanded && !(isActivityPresentationHidden && !isLocked);
    const auto content = displayedContent();
    return isExpanded && content && content->isExpandable();
}

bool NotchPresentation::isLiveActivityHiddenByFullscreen() const
{
    return isActivityPresentationHidden && !isLocked && !model.temporaryNotificationContent;
}

// Asks the model, not the displayed result, so a live activity that is hidden or covered by a
// notification still counts.
bool NotchPresentation::isLiveActivityInstalled(const QString& id) const
{
    return model.liveActivityContent && model.liveActivityContent->id() == id;
}

} // namespace larkspire
