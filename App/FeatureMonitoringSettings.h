#pragma once

// The settings that decide whether feature monitors run and whose own stores
// (lock screen, screen recording, notifications, Smart, calendar)
// are not built yet: each is a StoredDefault on the key and with the default
// of the one defaults table, as its store will hold it. Written values are
// published to the subscribers of this object only.

#include "Core/Settings/StoredDefault.h"

#include <QStringList>

namespace larkspire {

class FeatureMonitoringSettings : public SettingsStoreBase {
    Q_OBJECT
public:
    explicit FeatureMonitoringSettings(UserDefaults& defaults);

    // Followed only without the lock-screen feature, whose store holds the switch.
    StoredDefault<bool> isLockScreenMediaPanelEnabled {*this, QStringLiteral("isLockScreenMediaPanelEnabled"), true};
    StoredDefault<bool> isScreenRecordingLiveActivityEnabled {
        *this, QStringLiteral("settings.live.screenRecording"), true};
    StoredDefault<bool> isAppleMailNotificationsEnabled {
        *this, QStringLiteral("settings.notifications.appleMail.enabled"), false};
    StoredDefault<bool> isAppleMailNotificationsPermissionPending {
        *this, QStringLiteral("appleMailNotificationsPermissionPending"), false};
    StoredDefault<bool> isSmartModeEnabled {*this, QStringLiteral("settings.smart.mode.enabled"), false};
    StoredDefault<bool> isSmartInboxEnabled {*this, QStringLiteral("settings.smart.inbox.enabled"), false};
    StoredDefault<bool> isMessagesNotificationsEnabled {
        *this, QStringLiteral("settings.notifications.messages.enabled"), false};
    StoredDefault<bool> isMessagesNotificationsPermissionPending {
        *this, QStringLiteral("messagesNotificationsPermissionPending"), false};
    StoredDefault<bool> isExternalDrivesNotificationsEnabled {
        *this, QStringLiteral("settings.notifications.externalDrives.enabled"), true};
    StoredDefault<bool> isExternalDrivesIncludeDiskImagesEnabled {
        *this, QStringLiteral("settings.notifications.externalDrives.includeDiskImages"), true};
    StoredDefault<bool> isSystemNotificationsEnabled {
        *this, QStringLiteral("settings.notifications.system.enabled"), false};
    StoredDefault<bool> isSystemNotificationsPermissionPending {
        *this, QStringLiteral("systemNotificationsPermissionPending"), false};
    StoredDefault<bool> isCalendarLiveActivityEnabled {*this, QStringLiteral("settings.calendar.liveActivity"), true};
    StoredDefault<bool> isCalendarPermissionPending {
        *this, QStringLiteral("settings.calendar.permissionPending"), false};
};

} // namespace larkspire
