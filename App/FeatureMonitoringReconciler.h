#pragma once

// Decides whether each feature's system monitor runs: follows the features'
// on/off settings and permissions, starts and stops the monitors, and settles
// a pending permission request once the program becomes active again (so a
// permission granted meanwhile switches its feature on).
//
// Every operation reads all of its inputs afresh, so any number of runs in any
// order leaves the same result; a feature that is not registered makes its
// operation do nothing. Setting changes are acted on at a later turn of the
// main loop. The calendars are first read a while after the monitors start,
// once start-up has settled, unless the calendar switch changes or the
// calendar page asks first, and only while the calendar is switched on or a
// request for it is pending. Under UI testing nothing here runs at all. Main
// thread only.

#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Core/FeatureServices/FeatureServiceRegistry.h"
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/FullDiskAccessAuthorization.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace larkspire {

class FeatureMonitoringReconciler : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        MediaAndFilesSettingsStore& mediaAndFiles;
        ConnectivitySettingsStore& connectivity;
        // The weather page's switches and the camera mirror's state.
        HomePageSettingsStore& homePage;
        FeatureServiceRegistry& features;
        const FullDiskAccessAuthorization& fullDiskAccess;
        const AccessibilityTrust& accessibility;
        Scheduler& scheduler;
        bool isRunningUITests = false;
        // The monitors the feature modules declared; they follow the shared
        // ones in every pass, in the order they were declared.
        const std::vector<FeatureMonitorDeclaration>* declaredMonitors = nullptr;
    };

    // Seconds from the monitors' start to the first reading of the calendars.
    static constexpr double calendarStartUpDelay = 10;

    explicit FeatureMonitoringReconciler(Dependencies dependencies, QObject* parent = nullptr);

    // Makes the subscriptions, installs the value providers on the features,
    // runs the full pass once and follows the program's activation.
    void observeFeatureMonitoringChanges();
    // The program became active: the permission hand-overs, then the full pass (on a later turn).
    void handleApplicationStateChange(Qt::ApplicationState state);
    // Every feature's operation, in the fixed order, then the declared monitors'.
    void runFullPass();
    // At termination: stops the connectivity, media, agent and meeting
    // monitors, in that order, then the declared monitors.
    void stopFeatureMonitors();
    // At termination, last: stops the Mail, Messages, drive and banner monitors.
    void stopNotificationMonitors();

private:
    template <typename Setting, typename Reaction>
    void follow(Setting& setting, SubscribeOptions options, Reaction reaction);
    // Several settings joined: each freed of repeats, their latest values taken
    // together and the combination freed of repeats.
    template <typename Reaction, typename... Settings> void followJoined(Reaction reaction, Settings&... settings);
    // Skips the value at subscription, then drops repeats.
    template <typename Setting, typename Reaction> void followChanges(Setting& setting, Reaction reaction);
    void later(std::function<void()> reaction);
    void installProviders();

    void reconcileConnectivityMonitoringState();
    void updateNowPlayingMonitoringState();
    void updateDownloadMonitoringState();
    void updateTimerMonitoringState();
    void updateCodingAgentsMonitoringState();
    void updateMeetingsMonitoringState();
    void updateMailMonitoringState();
    void updateMessagesMonitoringState();
    void updateExternalDrivesMonitoringState();
    void updateSystemNotificationsMonitoringState();
    void updateWeatherMonitoringState();
    // The notification sources' switches present in the registry.
    void followNotificationSources();
    // An empty switch reads as off.
    static bool isOn(const StoredDefault<bool>* setting);
    void followDeclaredMonitors();
    static void updateDeclaredMonitor(const FeatureMonitorDeclaration& declaration);
    void reconcileCalendarPermissionState();
    void handOverCalendarPermission();
    void reconcileMailPermissionState();
    void reconcileMessagesPermissionState();
    void reconcileSystemNotificationsPermissionState();
    // Settles a pending request of a feature switch against the permission.
    // Nothing without the feature's switches.
    static void handOverPermission(bool granted, StoredDefault<bool>* pending, StoredDefault<bool>* enabled);

    Dependencies dependencies_;
    SubscriptionBag subscriptions_;
    bool hasReconciledConnectivity_ = false;
    DelayedTask calendarStartUp_;
};

} // namespace larkspire
