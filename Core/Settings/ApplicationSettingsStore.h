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
#include "Core/Settings/SettingsAppearanceMode.h"
#include "Core/Settings/SettingsServices.h"
#include "Core/Settings/StoredDefault.h"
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

    PublishedSetting<bool> isLaunchAtLoginEnabled;
    StoredDefault<bool> isDockIconVisible {*this, QStringLiteral("isDockIconVisible"), false};
    StoredDefault<SettingsAppearanceMode> appearanceMode {
        *this, QStringLiteral("settings.general.appearance.mode"), SettingsAppearanceMode::system};
    StoredDefault<bool> isBlueNightMode {*this, QStringLiteral("settings.general.isBlueNightMode"), false};
    StoredDefault<NotchBackgroundStyle> notchBackgroundStyle {
        *this, QStringLiteral("settings.notch.backgroundStyle"), NotchBackgroundStyle::black};
    StoredDefault<double> notchGlassTint {*this, QStringLiteral("settings.notch.glassTint"), 0.4, clampedTo(0.0, 1.0)};
    PublishedSetting<qint64> notchWidth;
    PublishedSetting<qint64> notchHeight;
    StoredDefault<bool> isMenuBarIconVisible {*this, QStringLiteral("isMenuBarIconVisible"), true};
    // Its own fallback is true; the table's false is what a fresh installation reads.
    StoredDefault<bool> isShowNotchStrokeEnabled {*this, QStringLiteral("isShowNotchStrokeEnabled"), true};
    StoredDefault<bool> isDefaultActivityStrokeEnabled {
        *this, QStringLiteral("settings.general.defaultActivityStroke"), false};
    StoredDefault<double> notchStrokeWidth {*this, QStringLiteral("notchStrokeWidth"), 1.5, clampedTo(1.0, 3.0)};
    StoredDefault<double> notchStrokeOpacity {*this, QStringLiteral("notchStrokeOpacity"), 1.0, clampedTo(0.0, 1.0)};
    PublishedSetting<NotchDisplayLocation> displayLocation;
    StoredDefault<QString> preferredDisplayUUID {
        *this, QStringLiteral("settings.general.display.preferred.uuid"), QString()};
    StoredDefault<QString> preferredDisplayName {
        *this, QStringLiteral("settings.general.display.preferred.name"), QString()};
    StoredDefault<bool> isDisplayAutoSwitchEnabled {
        *this, QStringLiteral("settings.general.display.autoSwitchEnabled"), true};
    StoredDefault<LarkspireLanguage> appLanguage {
        *this, QStringLiteral("settings.general.language.app"), LarkspireLanguage::system};
    StoredDefault<bool> isNotchHiddenInFullscreenEnabled {
        *this, QStringLiteral("settings.general.hideNotchInFullscreen"), false};
    StoredDefault<bool> isDynamicIslandHiddenInFullscreenEnabled {
        *this, QStringLiteral("settings.general.hideDynamicIslandInFullscreen"), false};
    StoredDefault<NotchAnimationPreset> notchAnimationPreset {
        *this, QStringLiteral("settings.general.notchAnimationPreset"), NotchAnimationPreset::balanced};
    StoredDefault<bool> isNotchTapToExpandEnabled {*this, QStringLiteral("settings.notch.gestures.tapToExpand"), true};
    StoredDefault<NotchExpandInteraction> notchExpandInteraction {
        *this, QStringLiteral("settings.notch.gestures.expandInteraction"), NotchExpandInteraction::hover};
    StoredDefault<NotchCollapseInteraction> notchCollapseInteraction {
        *this, QStringLiteral("settings.notch.gestures.collapseInteraction"), NotchCollapseInteraction::hoverLeaves};
    StoredDefault<double> notchPressHoldDuration {
        *this, QStringLiteral("settings.notch.gestures.pressHoldDuration"), 0.25, clampedTo(0.2, 0.6)};
    StoredDefault<double> notchHoverExpandDelay {
        *this, QStringLiteral("settings.notch.gestures.hoverExpandDelay"), 0.25, clampedTo(0.2, 0.6)};
    StoredDefault<bool> isNotchMouseDragGesturesEnabled {
        *this, QStringLiteral("settings.notch.gestures.mouseDrag"), true};
    StoredDefault<bool> isNotchTrackpadSwipeGesturesEnabled {
        *this, QStringLiteral("settings.notch.gestures.trackpadSwipe"), true};
    StoredDefault<NotchMouseWheelSpeed> notchMouseWheelSpeed {
        *this, QStringLiteral("settings.notch.gestures.mouseWheelSpeed"), NotchMouseWheelSpeed::medium};
    StoredDefault<bool> isNotchSwipeDismissEnabled {*this, QStringLiteral("settings.notch.gestures.dismiss"), true};
    StoredDefault<bool> isNotchSwipeRestoreEnabled {*this, QStringLiteral("settings.notch.gestures.restore"), true};
    StoredDefault<bool> isNotchHoverHapticEnabled {*this, QStringLiteral("settings.notch.gestures.hoverHaptic"), false};
    StoredDefault<bool> isCloseAtFocusLiveActivityEnabled {
        *this, QStringLiteral("settings.nowPlaying.closeAtFocus"), false};
    // Only the differences from the built-in priorities, keyed by the key's raw value.
    PublishedSetting<NotchContentPriority::Overrides> notchContentPriorityOverrides;
    StoredDefault<bool> isNotchSizeTemporaryActivityEnabled {
        *this, QStringLiteral("settings.temporary.notchSize"), true};
    StoredDefault<qint64> notchSizeTemporaryActivityDuration {
        *this, QStringLiteral("settings.temporary.notchSize.duration"), 2, &clampTemporaryActivityDuration};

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
