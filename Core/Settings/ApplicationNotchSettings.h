/*
 * Declares a read-only adapter from the application store to the NotchSettingsProviding interface,
 * so that a reader can depend on the interface and not on the whole store. The store holds one as
 * a member and hands it out through notchSettings().
 */
#pragma once

// The notch settings of the application store, as the notch reads them.

#include "Core/Settings/NotchSettingsProviding.h"

namespace larkspire {

// Only declared, because the store's header includes this one to hold the adapter by value.
class ApplicationSettingsStore;

class ApplicationNotchSettings final : public NotchSettingsProviding {
public:
    explicit ApplicationNotchSettings(const ApplicationSettingsStore& store) : store_(store) { }

    qint64 notchWidth() const override;
    qint64 notchHeight() const override;
    NotchScreenSelectionPreferences screenSelectionPreferences() const override;
    NotchAnimationPreset notchAnimationPreset() const override;
    bool isNotchTapToExpandEnabled() const override;
    NotchExpandInteraction notchExpandInteraction() const override;
    NotchCollapseInteraction notchCollapseInteraction() const override;
    double notchPressHoldDuration() const override;
    double notchHoverExpandDelay() const override;
    bool isNotchMouseDragGesturesEnabled() const override;
    bool isNotchTrackpadSwipeGesturesEnabled() const override;
    bool isNotchSwipeDismissEnabled() const override;
    bool isNotchSwipeRestoreEnabled() const override;
    bool isNotchHoverHapticEnabled() const override;

private:
    // Not owned. The store passes itself here while it is still being constructed, so the
    // constructor may bind the reference but must not read settings through it.
    const ApplicationSettingsStore& store_;
};

} // namespace larkspire
