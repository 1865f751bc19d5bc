#pragma once

// What the notch's hover-and-press interaction reads and drives: the gesture
// settings, the view model's state and queries, its press scale, and the
// expand, collapse, window-link and home-page requests. The notch adapter
// implements it over the view model; tests implement it with plain fields.

#include "Core/Notch/NotchAnimation.h"

#include <optional>

namespace larkspire {

enum class NotchHaptic { levelChange, alignment };

class NotchPointerHost {
public:
    virtual ~NotchPointerHost() = default;

    // Gesture settings, read fresh at every decision.
    virtual bool isTapToExpandEnabled() const = 0;
    virtual bool isHoverExpandInteraction() const = 0;
    virtual bool isClickCollapseInteraction() const = 0;
    virtual double pressHoldDuration() const = 0;
    virtual double hoverExpandDelay() const = 0;
    virtual bool isHoverHapticEnabled() const = 0;

    // View-model queries.
    virtual bool isDisplayingExpandedLiveActivity() const = 0;
    virtual bool canExpandActiveLiveActivity() const = 0;
    virtual bool shouldExpandActiveContentOnClick() const = 0;
    virtual bool shouldExpandActiveContentOnPressAndHold() const = 0;
    virtual bool shouldExpandActiveContentOnHover() const = 0;
    virtual bool shouldOpenHomePageOnHover() const = 0;
    virtual bool shouldCollapseActiveContentOnHoverLeaves() const = 0;
    // The engine's model is expanded and what it presents is expandable.
    virtual bool isExpandedWithExpandableContent() const = 0;
    // The live activity is hidden, the screen unlocked, and nothing temporary shows.
    virtual bool isHiddenAndIdle() const = 0;
    virtual bool isMenuBarRevealed() const = 0;
    // The engine is still working through what it was sent: what it shows may yet change.
    virtual bool isContentChanging() const = 0;
    // A menu of the notch is open: the pointer is the menu's, and the notch hears of it no more.
    virtual bool isMenuOpen() const = 0;
    // The displayed model presents a temporary notification or a live activity.
    virtual bool displaysContent() const = 0;
    // The screen has no camera housing (top inset 0).
    virtual bool isPillForm() const = 0;
    virtual bool reducesMotion() const = 0;

    virtual double pressScale() const = 0;
    // Sets the press scale at once; `animation` is how the surface animates to it.
    virtual void setPressScale(double scale, const NotchAnimation& animation) = 0;
    virtual bool isPressed() const = 0;
    virtual void setPressed(bool pressed) = 0;

    virtual void handleActiveContentTap() = 0;
    virtual void openActiveWindowLink() = 0;
    virtual void handleOutsideClick() = 0;
    // Posts "LarkspireIdleHover".
    virtual void postIdleHover() = 0;
    virtual void performHaptic(NotchHaptic pattern) = 0;
    // Whether the pointer is inside the notch's screen area; none when unknown.
    virtual std::optional<bool> isPointerInActiveNotchScreenRect() const = 0;
};

} // namespace larkspire
