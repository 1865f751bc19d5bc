#pragma once

// What the features whose monitors the shared monitoring rules drive hand to
// the shell: each entry is empty until its feature's module fills it in a
// construction step (FeatureEnvironment::services), and the shell skips
// whatever is empty. A feature outside those rules declares its monitor
// through its module instead (FeatureMonitorDeclaration). The composition
// root holds the one registry; the objects registered must outlive it or
// unregister first. Main thread only.

#include "Core/Data/LocalDataController.h"
#include "Core/Events/CandidateSink.h"
#include "Core/FeatureServices/BluetoothConnectionNotice.h"
#include "Core/FeatureServices/CalendarMonitoring.h"
#include "Core/FeatureServices/CodingAgentsMonitoring.h"
#include "Core/FeatureServices/ExternalDrivesMonitoring.h"
#include "Core/FeatureServices/FocusMonitoring.h"
#include "Core/FeatureServices/InboxRecomputation.h"
#include "Core/FeatureServices/MeetingsMonitoring.h"
#include "Core/FeatureServices/MonitoredFeature.h"
#include "Core/FeatureServices/NotchDropTargeting.h"
#include "Core/FeatureServices/NotificationSourceSwitches.h"
#include "Core/FeatureServices/NowPlayingMonitoring.h"
#include "Core/FeatureServices/ReconcilingMonitor.h"
#include "Core/FeatureServices/SystemNotificationsMonitoring.h"
#include "Core/FeatureServices/WeatherMonitoring.h"
#include "Core/Notch/NotchViewDescription.h"
#include "Core/Settings/StoredDefault.h"
#include "Foundation/Published.h"

namespace larkspire {

struct FeatureServiceRegistry {
    NotchDropTargeting* dropTargeting = nullptr;
    // Whether the file tray holds files (the file tray feature's), for the home pages.
    Published<bool>* fileTrayHoldsFiles = nullptr;
    // Whether a file is being dragged to the notch (the AirDrop feature's), for the home pages' hover.
    const Published<bool>* isDraggingFile = nullptr;

    // Monitors whose running the application delegate decides.
    FocusMonitoring* focus = nullptr;
    ReconcilingMonitor* wifi = nullptr;
    ReconcilingMonitor* vpn = nullptr;
    NowPlayingMonitoring* nowPlaying = nullptr;
    MonitoredFeature* downloads = nullptr;
    MonitoredFeature* timer = nullptr;
    CodingAgentsMonitoring* codingAgents = nullptr;
    MeetingsMonitoring* meetings = nullptr;
    MonitoredFeature* mail = nullptr;
    InboxRecomputation* inbox = nullptr;
    MonitoredFeature* messages = nullptr;
    ExternalDrivesMonitoring* externalDrives = nullptr;
    SystemNotificationsMonitoring* systemNotifications = nullptr;
    CalendarMonitoring* calendar = nullptr;
    // The calendar's switch and its pending access request, as the calendar
    // feature's store holds them; empty without the feature.
    StoredDefault<bool>* calendarEnabled = nullptr;
    StoredDefault<bool>* calendarPermissionPending = nullptr;
    WeatherMonitoring* weather = nullptr;

    // The lock screen's media-panel switch, which keeps now playing monitored
    // too; empty without the lock-screen feature.
    StoredDefault<bool>* lockScreenMediaPanelSwitch = nullptr;
    // The switches of Mail, Messages, drives and banners (the notifications
    // feature's store) and of the Smart inbox (the Smart feature's).
    NotificationSourceSwitches notificationSwitches;
    // The Smart candidate bridge.
    CandidateSink* candidates = nullptr;
    // The Bluetooth feature's device notice, which the connectivity handler shows.
    BluetoothConnectionNotice bluetoothNotice;

    // The view the notch surface keeps beside the notch body (the home pages'
    // page indicator); empty: none.
    NotchViewDescription notchAccessory;

    // What the features clear of their own when local data is deleted; the
    // shell adds the settings reset and builds the one LocalDataController.
    LocalDataController::Participants localData;
};

} // namespace larkspire
