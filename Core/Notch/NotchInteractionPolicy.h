#pragma once

// Decides what a gesture on the notch may do now: expand the displayed content
// (by a click, a press and hold or a hover, as the settings choose), open the
// home pages on hover, collapse when the pointer leaves, dismiss or restore by
// a mouse drag or a trackpad swipe. Every answer reads the settings, the
// engine and the presentation afresh, so the views ask when the gesture
// happens instead of binding to a value.
//
//   NotchInteractionPolicy policy(settings, engine, [&] { return viewModel.presentation(); });
//   if (policy.shouldExpandActiveContentOnHover()) { … }

#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Notch/NotchExpandInteraction.h"
#include "Core/Notch/NotchPresentation.h"

#include <functional>

namespace larkspire {

class NotchEngine;
class NotchSettingsProviding;

class NotchInteractionPolicy {
public:
    using HomePageHoverPolicy = std::function<bool(const NotchContentProtocol&)>;

    // `settings` and `engine` must outlive the policy.
    NotchInteractionPolicy(
        const NotchSettingsProviding& settings, const NotchEngine& engine, NotchPresentationProvider presentation);

    bool canExpandActiveLiveActivity() const;
    // A tap expands, or runs the content's own tap action, only when this is true.
    bool isTapToExpandAllowed() const;
    bool shouldExpandActiveContentOnClick() const;
    bool shouldExpandActiveContentOnPressAndHold() const;
    bool shouldExpandActiveContentOnHover() const;
    bool shouldOpenHomePageOnHover() const;
    // Tap to expand is on and the pointer resting on the notch is what expands it.
    bool isHoverExpandInteraction() const;
    bool shouldCollapseActiveContentOnHoverLeaves() const;
    bool canRestoreDismissedContent() const;
    bool canDismissWithMouseDrag() const;
    bool canDismissWithTrackpadSwipe() const;
    bool canRestoreWithMouseDrag() const;
    bool canRestoreWithTrackpadSwipe() const;

    // May hovering over this live activity open the home pages above it.
    // Without a policy the answer is no.
    void setHomePageHoverPolicy(HomePageHoverPolicy policy) { homePageHoverPolicy_ = std::move(policy); }

private:
    bool expandsBy(NotchExpandInteraction interaction) const;
    bool canDismissWithGesture(bool gestureEnabled) const;
    bool canRestoreWithGesture(bool gestureEnabled) const;

    const NotchSettingsProviding& settings_;
    const NotchEngine& engine_;
    NotchPresentationProvider presentation_;
    HomePageHoverPolicy homePageHoverPolicy_;
};

} // namespace larkspire
