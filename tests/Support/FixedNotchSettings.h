/*
 * Answers the notch settings interface from public fields and constants. A getter reads its field
 * at each call, so a change shows at the next read, but nothing here announces it. Code that keeps
 * an earlier answer has to be made to read again.
 */
#pragma once

// Notch settings held in plain fields that a test or a benchmark sets; the
// rest are fixed at their usual defaults.

#include "Core/Settings/NotchSettingsProviding.h"

namespace larkspire::testing {

class FixedNotchSettings final : public NotchSettingsProviding {
public:
    qint64 notchWidth() const override { return width; }
    qint64 notchHeight() const override { return height; }
    // A default-constructed value: no screen preference is set by the test.
    NotchScreenSelectionPreferences screenSelectionPreferences() const override { return {}; }
    NotchAnimationPreset notchAnimationPreset() const override { return NotchAnimationPreset::balanced; }
    bool isNotchTapToExpandEnabled() const override { return tapToExpand; }
    NotchExpandInteraction notchExpandInteraction() const override { return expandInteraction; }
    NotchCollapseInteraction notchCollapseInteraction() const override { return collapseInteraction; }
    // Constant, as is the hover delay below, so a test can count on 0.3 and 0.2.
    double notchPressHoldDuration() const override { return 0.3; }
    double notchHoverExpandDelay() const override { return 0.2; }
    bool isNotchMouseDragGesturesEnabled() const override { return mouseDrag; }
    bool isNotchTrackpadSwipeGesturesEnabled() const override { return trackpadSwipe; }
    bool isNotchSwipeDismissEnabled() const override { return swipeDismiss; }
    bool isNotchSwipeRestoreEnabled() const override { return swipeRestore; }
    bool isNotchHoverHapticEnabled() const override { return false; }

    // Both sizes are 0 until the test sets them, and are returned unchanged, without a range
    // check.
    qint64 width = 0;
    qint64 height = 0;
    bool tapToExpand = true;
    // Hover is the default even though tapToExpand is also true; a test of one way alone sets both
    // fields.
    NotchExpandInteraction expandInteraction = NotchExpandInteraction::hover;
    NotchCollapseInteraction collapseInteraction = NotchCollapseInteraction::hoverLeaves;
    bool mouseDrag = true;
    bool trackpadSwipe = true;
    bool swipeDismiss = true;
    bool swipeRestore = true;
};

} // namespace larkspire::testing
