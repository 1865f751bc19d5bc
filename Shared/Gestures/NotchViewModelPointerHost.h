#pragma once

// The notch view model and the notch settings as the hover-and-press
// interaction sees them. Settings are read afresh at every question. The press
// scale is played by a NotchPressScaleAnimator into the view model; the
// interaction reasons about its target. This desktop has no haptic trackpad
// interface, so haptic requests have no effect.
//
//   NotchViewModelPointerHost host({viewModel, settings, notifications,
//       [&] { return motion.reduceMotion(); }, [&] { return delegate.activeNotchScreenRect(); }});
//   NotchPressHoverController controller(scheduler, host);

#include "Shared/Gestures/NotchPointerHost.h"
#include "Shared/Gestures/NotchPressScaleAnimator.h"

#include <QPointF>
#include <QRectF>

#include <functional>

namespace larkspire {

class NotchViewModel;
class NotchSettingsProviding;
class NotificationCenter;

class NotchViewModelPointerHost final : public NotchPointerHost {
public:
    struct Dependencies {
        NotchViewModel& viewModel;
        const NotchSettingsProviding& settings;
        NotificationCenter& notifications;
        std::function<bool()> reducesMotion;
        // The notch's rectangle on screen, none when unknown.
        std::function<std::optional<QRectF>()> activeNotchScreenRect;
        std::function<QPointF()> pointerLocation;
        std::function<bool()> isMenuOpen = {};
        // False once the notch window knows the pointer has left it, whatever
        // the polled position says (it goes stale over windows the X server
        // does not see).
        std::function<bool()> mayPointerBeOverWindow = {};
    };

    explicit NotchViewModelPointerHost(Dependencies dependencies);

    bool isTapToExpandEnabled() const override;
    bool isHoverExpandInteraction() const override;
    bool isClickCollapseInteraction() const override;
    double pressHoldDuration() const override;
    double hoverExpandDelay() const override;
    bool isHoverHapticEnabled() const override;

    bool isDisplayingExpandedLiveActivity() const override;
    bool canExpandActiveLiveActivity() const override;
    bool shouldExpandActiveContentOnClick() const override;
    bool shouldExpandActiveContentOnPressAndHold() const override;
    bool shouldExpandActiveContentOnHover() const override;
    bool shouldOpenHomePageOnHover() const override;
    bool shouldCollapseActiveContentOnHoverLeaves() const override;
    bool isExpandedWithExpandableContent() const override;
    bool isHiddenAndIdle() const override;
    bool isMenuBarRevealed() const override;
    bool isContentChanging() const override;
    bool isMenuOpen() const override;
    bool displaysContent() const override;
    bool isPillForm() const override;
    bool reducesMotion() const override;

    double pressScale() const override;
    void setPressScale(double scale, const NotchAnimation& animation) override;
    bool isPressed() const override;
    void setPressed(bool pressed) override;

    void handleActiveContentTap() override;
    void openActiveWindowLink() override;
    void handleOutsideClick() override;
    void postIdleHover() override;
    void performHaptic(NotchHaptic pattern) override;
    std::optional<bool> isPointerInActiveNotchScreenRect() const override;

private:
    Dependencies dependencies_;
    NotchPressScaleAnimator pressScale_;
};

} // namespace larkspire
