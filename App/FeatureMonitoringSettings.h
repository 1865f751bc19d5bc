#pragma once

// The settings that decide whether feature monitors run and whose own stores
// (lock screen, screen recording, calendar) are not built yet: each is a StoredDefault on the key and with the default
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
    StoredDefault<bool> isCalendarLiveActivityEnabled {*this, QStringLiteral("settings.calendar.liveActivity"), true};
    StoredDefault<bool> isCalendarPermissionPending {
        *this, QStringLiteral("settings.calendar.permissionPending"), false};
};

} // namespace larkspire
