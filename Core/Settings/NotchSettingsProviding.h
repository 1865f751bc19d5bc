#pragma once

// The read-only view of the notch geometry, display choice, animation preset
// and gesture settings that the notch view model, the screen chooser and the
// gesture code take instead of a concrete store. Every member reads the
// setting afresh. The application settings store offers it as
// ApplicationSettingsStore::notchSettings(), and the settings view model
// passes the same object on; tests give a fake of their own.

#include "Core/Notch/NotchAnimationPreset.h"
#include "Core/Notch/NotchCollapseInteraction.h"
#include "Core/Notch/NotchExpandInteraction.h"
#include "Core/Notch/NotchScreenSelectionPreferences.h"

#include <QtGlobal>

namespace larkspire {

class NotchSettingsProviding {
public:
    virtual ~NotchSettingsProviding() = default;

    // Whole points added to the width and height derived from the screen.
    virtual qint64 notchWidth() const = 0;
    virtual qint64 notchHeight() const = 0;
    virtual NotchScreenSelectionPreferences screenSelectionPreferences() const = 0;
    virtual NotchAnimationPreset notchAnimationPreset() const = 0;
    virtual bool isNotchTapToExpandEnabled() const = 0;
    virtual NotchExpandInteraction notchExpandInteraction() const = 0;
    virtual NotchCollapseInteraction notchCollapseInteraction() const = 0;
    // Seconds, within 0.2...0.6.
    virtual double notchPressHoldDuration() const = 0;
    virtual double notchHoverExpandDelay() const = 0;
    virtual bool isNotchMouseDragGesturesEnabled() const = 0;
    virtual bool isNotchTrackpadSwipeGesturesEnabled() const = 0;
    virtual bool isNotchSwipeDismissEnabled() const = 0;
    virtual bool isNotchSwipeRestoreEnabled() const = 0;
    virtual bool isNotchHoverHapticEnabled() const = 0;
};

} // namespace larkspire
