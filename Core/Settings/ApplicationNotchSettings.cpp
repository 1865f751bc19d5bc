/*
 * Answers each notch setting by reading the application store at the moment of the call, so
 * nothing is cached here and a changed setting shows at the next read. Each getter but one passes
 * on the value of the store's member of the same name; the screen-selection preferences come from
 * a store method that combines three settings. Nothing here writes: changes are made on the store
 * itself.
 */
#include "Core/Settings/ApplicationNotchSettings.h"

#include "Core/Settings/ApplicationSettingsStore.h"

namespace larkspire {

qint64 ApplicationNotchSettings::notchWidth() const
{
    return store_.notchWidth.value();
}

qint64 ApplicationNotchSettings::notchHeight() const
{
    return store_.notchHeight.value();
}

// The store builds the result anew on each call, so a caller holds a snapshot that does not follow
// later changes.
NotchScreenSelectionPreferences ApplicationNotchSettings::screenSelectionPreferences() const
{
    return store_.screenSelectionPreferences();
}

NotchAnimationPreset ApplicationNotchSettings::notchAnimationPreset() const
{
    return store_.notchAnimationPreset.value();
}

bool ApplicationNotchSettings::isNotchTapToExpandEnabled() const
{
    return store_.isNotchTapToExpandEnabled.value();
}

NotchExpandInteraction ApplicationNotchSettings::notchExpandInteraction() const
{
    return store_.notchExpandInteraction.value();
}

NotchCollapseInteraction ApplicationNotchSettings::notchCollapseInteraction() const
{
    return store_.notchCollapseInteraction.value();
}

double ApplicationNotchSettings::notchPressHoldDuration() const
{
    return store_.notchPressHoldDuration.value();
}

double ApplicationNotchSettings::notchHoverExpandDelay() const
{
    return store_.notchHoverExpandDelay.value();
}

bool ApplicationNotchSettings::isNotchMouseDragGesturesEnabled() const
{
    return store_.isNotchMouseDragGesturesEnabled.value();
}

bool ApplicationNotchSettings::isNotchTrackpadSwipeGesturesEnabled() const
{
    return store_.isNotchTrackpadSwipeGesturesEnabled.value();
}

bool ApplicationNotchSettings::isNotchSwipeDismissEnabled() const
{
    return store_.isNotchSwipeDismissEnabled.value();
}

bool ApplicationNotchSettings::isNotchSwipeRestoreEnabled() const
{
    return store_.isNotchSwipeRestoreEnabled.value();
}

bool ApplicationNotchSettings::isNotchHoverHapticEnabled() const
{
    return store_.isNotchHoverHapticEnabled.value();
}

} // namespace larkspire
