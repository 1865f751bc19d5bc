#pragma once

// The application-wide settings: launch at login, Dock icon and menu-bar item,
// language and appearance, the notch's look, size and display, the animation
// preset, every gesture setting, the content-priority overrides and the
// notch-size notice. Main thread only.
//
// Most settings are StoredDefault members. Five are PublishedSetting members
// whose change handlers do more than write their key: isLaunchAtLoginEnabled
// (updates the login item), notchWidth and notchHeight (send a notchSizeEvent
// when the value changed), displayLocation (remembers a display for the
// specific-display rule) and notchContentPriorityOverrides (cleaned, written,
// and announced with the notification
// NotchContentPriority::prioritiesDidChangeNotification()).
//
// The notch reads its settings through notchSettings().

#include "Core/Notch/NotchAnimationPreset.h"
#include "Core/Notch/NotchBackgroundStyle.h"
#include "Core/Notch/NotchCollapseInteraction.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Notch/NotchDisplayLocation.h"
#include "Core/Notch/NotchExpandInteraction.h"
#include "Core/Notch/NotchMouseWheelSpeed.h"
#include "Core/Notch/NotchScreenSelectionPreferences.h"
#include "Core/Settings/ApplicationNotchSettings.h"
#include "Core/Settings/LarkspireLanguage.h"
#include "Core/Settings/NotchSizeEvent.h"
#include "Core/Settings/PublishedSetting.h"
#include "Core/Settings/SettingProperties.h"
#include "Core/Settings/SettingsAppearanceMode.h"
#include "Core/Settings/SettingsServices.h"
#include "Foundation/PassthroughSubject.h"

namespace larkspire {

class ApplicationSettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    ApplicationSettingsStore(UserDefaults& defaults, const SettingsServices& services);

    const NotchSettingsProviding& notchSettings() const { return notchSettings_; }

    // True while launch at login is on but the session does not report the login item as enabled.
    bool isLaunchAtLoginApprovalNeeded() const { return launchAtLoginApprovalNeeded_.value(); }
    [[nodiscard]] Subscription subscribeToLaunchAtLoginApprovalNeeded(
        const QObject* owner, PublishedSetting<bool>::Handler handler);

    // Sent when notchWidth or notchHeight is assigned a different value; no current value.
    PassthroughSubject<NotchSizeEvent> notchSizeEvent;

    NotchScreenSelectionPreferences screenSelectionPreferences() const;
    // Refreshes the remembered display's name from the connected displays.
    void syncPreferredDisplayMetadata();

    // The user's override of `key`, else its built-in priority.
    int notchContentPriority(NotchContentPriority::Key key) const;
    void setNotchContentPriority(int priority, NotchContentPriority::Key key);

    void resetGeneral();
    void resetAppearance();
    void resetDisplay();
    void resetGestures();
    void resetNotch();

    LARKSPIRE_PUBLISHED_SETTING(bool, isLaunchAtLoginEnabled)
    LARKSPIRE_STORED_SETTING(bool, isDockIconVisible, QStringLiteral("isDockIconVisible"), false)
    LARKSPIRE_STORED_ENUM_SETTING(SettingsAppearanceMode, appearanceMode,
        QStringLiteral("settings.general.appearance.mode"), SettingsAppearanceMode::system)
    LARKSPIRE_STORED_SETTING(bool, isBlueNightMode, QStringLiteral("settings.general.isBlueNightMode"), false)
    LARKSPIRE_STORED_ENUM_SETTING(NotchBackgroundStyle, notchBackgroundStyle,
        QStringLiteral("settings.notch.backgroundStyle"), NotchBackgroundStyle::black)
    LARKSPIRE_STORED_SETTING(
        double, notchGlassTint, QStringLiteral("settings.notch.glassTint"), 0.4, clampedTo(0.0, 1.0))
    LARKSPIRE_PUBLISHED_SETTING(qint64, notchWidth)
    LARKSPIRE_PUBLISHED_SETTING(qint64, notchHeight)
    LARKSPIRE_STORED_SETTING(bool, isMenuBarIconVisible, QStringLiteral("isMenuBarIconVisible"), true)
    // Its own fallback is true; the table's false is what a fresh installation reads.
    LARKSPIRE_STORED_SETTING(bool, isShowNotchStrokeEnabled, QStringLiteral("isShowNotchStrokeEnabled"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isDefaultActivityStrokeEnabled, QStringLiteral("settings.general.defaultActivityStroke"), false)
    LARKSPIRE_STORED_SETTING(double, notchStrokeWidth, QStringLiteral("notchStrokeWidth"), 1.5, clampedTo(1.0, 3.0))
    LARKSPIRE_STORED_SETTING(double, notchStrokeOpacity, QStringLiteral("notchStrokeOpacity"), 1.0, clampedTo(0.0, 1.0))
    LARKSPIRE_PUBLISHED_ENUM_SETTING(NotchDisplayLocation, displayLocation)
    LARKSPIRE_STORED_SETTING(
        QString, preferredDisplayUUID, QStringLiteral("settings.general.display.preferred.uuid"), QString())
    LARKSPIRE_STORED_SETTING(
        QString, preferredDisplayName, QStringLiteral("settings.general.display.preferred.name"), QString())
    LARKSPIRE_STORED_SETTING(
        bool, isDisplayAutoSwitchEnabled, QStringLiteral("settings.general.display.autoSwitchEnabled"), true)
    LARKSPIRE_STORED_ENUM_SETTING(
        LarkspireLanguage, appLanguage, QStringLiteral("settings.general.language.app"), LarkspireLanguage::system)
    LARKSPIRE_STORED_SETTING(
        bool, isNotchHiddenInFullscreenEnabled, QStringLiteral("settings.general.hideNotchInFullscreen"), false)
    LARKSPIRE_STORED_SETTING(bool, isDynamicIslandHiddenInFullscreenEnabled,
        QStringLiteral("settings.general.hideDynamicIslandInFullscreen"), false)
    LARKSPIRE_STORED_ENUM_SETTING(NotchAnimationPreset, notchAnimationPreset,
        QStringLiteral("settings.general.notchAnimationPreset"), NotchAnimationPreset::balanced)
    LARKSPIRE_STORED_SETTING(
        bool, isNotchTapToExpandEnabled, QStringLiteral("settings.notch.gestures.tapToExpand"), true)
    LARKSPIRE_STORED_ENUM_SETTING(NotchExpandInteraction, notchExpandInteraction,
        QStringLiteral("settings.notch.gestures.expandInteraction"), NotchExpandInteraction::hover)
    LARKSPIRE_STORED_ENUM_SETTING(NotchCollapseInteraction, notchCollapseInteraction,
        QStringLiteral("settings.notch.gestures.collapseInteraction"), NotchCollapseInteraction::hoverLeaves)
    LARKSPIRE_STORED_SETTING(double, notchPressHoldDuration,
        QStringLiteral("settings.notch.gestures.pressHoldDuration"), 0.25, clampedTo(0.2, 0.6))
    LARKSPIRE_STORED_SETTING(double, notchHoverExpandDelay, QStringLiteral("settings.notch.gestures.hoverExpandDelay"),
        0.25, clampedTo(0.2, 0.6))
    LARKSPIRE_STORED_SETTING(
        bool, isNotchMouseDragGesturesEnabled, QStringLiteral("settings.notch.gestures.mouseDrag"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isNotchTrackpadSwipeGesturesEnabled, QStringLiteral("settings.notch.gestures.trackpadSwipe"), true)
    LARKSPIRE_STORED_ENUM_SETTING(NotchMouseWheelSpeed, notchMouseWheelSpeed,
        QStringLiteral("settings.notch.gestures.mouseWheelSpeed"), NotchMouseWheelSpeed::medium)
    LARKSPIRE_STORED_SETTING(bool, isNotchSwipeDismissEnabled, QStringLiteral("settings.notch.gestures.dismiss"), true)
    LARKSPIRE_STORED_SETTING(bool, isNotchSwipeRestoreEnabled, QStringLiteral("settings.notch.gestures.restore"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isNotchHoverHapticEnabled, QStringLiteral("settings.notch.gestures.hoverHaptic"), false)
    LARKSPIRE_STORED_SETTING(
        bool, isCloseAtFocusLiveActivityEnabled, QStringLiteral("settings.nowPlaying.closeAtFocus"), false)
    // Only the differences from the built-in priorities, keyed by the key's raw value.
    LARKSPIRE_PUBLISHED_MAP_SETTING(int, notchContentPriorityOverrides)
    LARKSPIRE_STORED_SETTING(
        bool, isNotchSizeTemporaryActivityEnabled, QStringLiteral("settings.temporary.notchSize"), true)
    LARKSPIRE_STORED_SETTING(qint64, notchSizeTemporaryActivityDuration,
        QStringLiteral("settings.temporary.notchSize.duration"), 2, &clampTemporaryActivityDuration)

private:
    void updateLaunchAtLogin();
    void storeNotchSize(const QString& key, qint64 previous, qint64 current, NotchSizeEvent event);
    void ensureSpecificDisplaySelection(NotchDisplayLocation previousLocation);
    void storePriorityOverrides();
    void persistSanitizedNotchStrokeSettingsIfNeeded();

    SettingsServices services_;
    PublishedSetting<bool> launchAtLoginApprovalNeeded_ {*this, false};
    ApplicationNotchSettings notchSettings_ {*this};
};

} // namespace larkspire
