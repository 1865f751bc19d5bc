/*
 * Turns setting changes, permission answers and program activation into start and stop calls on
 * the registered features. The follow helpers subscribe to a setting and queue a reaction through
 * later(); a reaction usually ignores the delivered value and calls an update method, which reads
 * its settings and permissions again before it starts or stops the monitor. runFullPass calls the
 * same methods directly, one after another. The permission hand-overs write switches, so they come
 * before the updates that read them. The two stop methods stop their monitors whatever the
 * settings say.
 */
#include "App/FeatureMonitoringReconciler.h"

#include "Core/Smart/CandidateEvent.h"
#include "Foundation/MainThread.h"

#include <QGuiApplication>
#include <QSet>

namespace larkspire {

namespace {

// Takes a null feature so that callers need not test the registry first. Repeated passes give the
// same answer again, so a running monitor gets startMonitoring() once more and a stopped one
// stopMonitoring(); both must put up with that.
void startOrStop(MonitoredFeature* feature, bool runs)
{
    if (!feature) {
        return;
    }
    if (runs) {
        feature->startMonitoring();
    } else {
        feature->stopMonitoring();
    }
}

} // namespace

// Only keeps the references: what they refer to, and the declared monitors' list, must outlive
// this object. Nothing is followed until observeFeatureMonitoringChanges().
FeatureMonitoringReconciler::FeatureMonitoringReconciler(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(dependencies)
{
}

// Since reactions are queued and not run inside the setting's publishing, two settings written in
// the same turn are both in place when either reaction reads them.
void FeatureMonitoringReconciler::later(std::function<void()> reaction)
{
    dependencies_.scheduler.post(weakly(this, std::move(reaction)));
}

// The follow templates are defined here and not in the header, so only code in this file can use
// them.
template <typename Setting, typename Reaction>
void FeatureMonitoringReconciler::follow(Setting& setting, SubscribeOptions options, Reaction reaction)
{
    // The value is copied into the queued call, so a reaction that uses its argument gets the
    // value published then, even if the setting has changed again since. Without dropFirst in the
    // options the current value is delivered too, which queues one reaction at subscription.
    subscriptions_.add(setting.subscribe(
        this, [this, reaction](const auto& value) { later([reaction, value] { reaction(value); }); }, options));
}

template <typename Reaction, typename... Settings>
void FeatureMonitoringReconciler::followJoined(Reaction reaction, Settings&... settings)
{
    using Joined = std::tuple<std::decay_t<decltype(settings.value())>...>;
    // Shared, because onInput is copied into one subscription for each setting. With a copy of its
    // own, each subscription would compare against its own past and let the same combination
    // through again.
    auto last = std::make_shared<std::optional<Joined>>();
    const auto onInput = [this, last, reaction, &settings...] {
        // The settings are read through references each time one of them changes, so they must
        // live as long as the subscriptions.
        Joined joined {settings.value()...};
        if (*last == joined) {
            return;
        }
        *last = std::move(joined);
        // With two settings at true and false, the first subscription stores (true, false) and
        // queues the reaction; the second then finds the same pair and returns. Start-up thus
        // costs one reaction and not two.
        later(reaction);
    };
    (subscriptions_.add(settings.subscribe(this, [onInput](const auto&) { onInput(); }, {.dropDuplicates = true})),
        ...);
}

template <typename Setting, typename Reaction>
void FeatureMonitoringReconciler::followChanges(Setting& setting, Reaction reaction)
{
    using Value = std::decay_t<decltype(setting.value())>;
    // Starts empty, and the skipped first value is not stored. If the setting is true at
    // subscription, a first write of true still runs the reaction; a second write of true is
    // dropped.
    auto last = std::make_shared<std::optional<Value>>();
    subscriptions_.add(setting.subscribe(this,
        [this, last, reaction](const Value& value) {
            if (*last == value) {
                return;
            }
            *last = value;
            later([reaction, value] { reaction(value); });
        },
        {.dropFirst = true}));
}

// To be called once: a second call would add a second set of subscriptions beside the first, and
// each change would then queue its reactions twice.
void FeatureMonitoringReconciler::observeFeatureMonitoringChanges()
{
    if (dependencies_.isRunningUITests) {
        return;
    }
    MediaAndFilesSettingsStore& media = dependencies_.mediaAndFiles;
    FeatureServiceRegistry& features = dependencies_.features;
    constexpr SubscribeOptions distinct {.dropDuplicates = true};
    constexpr SubscribeOptions distinctChanges {.dropFirst = true, .dropDuplicates = true};

    // The current filter is delivered at subscription as well, but its reaction is queued, so it
    // reaches the feature after the full pass below has already started or stopped it.
    follow(media.nowPlayingSourceFilter, distinct, [&features](NowPlayingSourceFilter filter) {
        if (features.nowPlaying) {
            features.nowPlaying->updateSourceFilter(filter);
        }
    });
    const auto updateNowPlaying = [this] { updateNowPlayingMonitoringState(); };
    // The lock-screen switch can be absent from the registry, and followJoined takes references,
    // so it may be dereferenced only in this branch.
    if (features.lockScreenMediaPanelSwitch) {
        followJoined(updateNowPlaying, media.isNowPlayingLiveActivityEnabled, *features.lockScreenMediaPanelSwitch);
    } else {
        followJoined(updateNowPlaying, media.isNowPlayingLiveActivityEnabled);
    }
    follow(media.isDownloadsLiveActivityEnabled, distinct, [this](bool) { updateDownloadMonitoringState(); });
    follow(media.isTimerLiveActivityEnabled, distinct, [this](bool) { updateTimerMonitoringState(); });
    // Has to come before the full pass below: that pass runs at once and may start the agents and
    // meetings features, which then already have their providers.
    installProviders();
    follow(media.isCodingAgentsLiveActivityEnabled, distinct, [this](bool) { updateCodingAgentsMonitoringState(); });
    // Only changes matter here. The installed provider reads this setting itself whenever it is
    // asked, so the delivered value is ignored and apply() is all that is called.
    follow(media.isCodingAgentsFinishedAlertEnabled, distinctChanges, [&features](bool) {
        if (features.codingAgents) {
            features.codingAgents->apply();
        }
    });
    follow(media.isMeetingsLiveActivityEnabled, distinct, [this](bool) { updateMeetingsMonitoringState(); });
    follow(media.isMeetingsOtherAppsEnabled, distinctChanges, [&features](bool) {
        if (features.meetings) {
            features.meetings->rejudgeLastDeviceState();
        }
    });
    followNotificationSources();
    // The value at subscription is skipped, so this does not read the calendars at start-up; that
    // is left to the delayed task below unless the switch changes sooner.
    if (features.calendarEnabled) {
        followChanges(*features.calendarEnabled, [this](bool) { reconcileCalendarPermissionState(); });
    }
    HomePageSettingsStore& home = dependencies_.homePage;
    // Acts on the candidate only and leaves the service running. Whether the service runs at all
    // depends on homePageDisabled, in updateWeatherMonitoringState.
    followChanges(home.isWeatherInNotchEnabled, [&features](bool shown) {
        if (shown) {
            if (features.weather) {
                features.weather->republish();
            }
        } else if (features.candidates) {
            features.candidates->remove(ModuleID::weather);
        }
    });
    // Kept in declaration order: a new value is a new set.
    subscriptions_.add(home.homePageDisabled.subscribe(
        this, [this, last = std::optional<QList<HomePages>>()](const QList<HomePages>& pages) mutable {
            if (last == pages) {
                return;
            }
            // An empty optional equals no list, not even an empty one, so the value at
            // subscription gets this far and is stored without a pass, as the direct call below
            // makes that one. If the list then goes from empty to one holding weather, a full pass
            // is queued; the same list again returns above.
            const bool isFirst = !last.has_value();
            last = pages;
            if (!isFirst) {
                later([this] { runFullPass(); });
            }
        }));
    followDeclaredMonitors();
    // Reading the calendars loads the calendar server's client, megabytes that start-up need not carry.
    calendarStartUp_
        = dependencies_.scheduler.schedule(calendarStartUpDelay, [this] { reconcileCalendarPermissionState(); });

    // Runs at once, so the monitors are set before this method returns. The reactions queued by
    // the subscriptions above repeat parts of it later with the same result.
    runFullPass();
    // Without a QGuiApplication there is no activation signal to connect to.
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &FeatureMonitoringReconciler::handleApplicationStateChange);
    }
}

void FeatureMonitoringReconciler::followNotificationSources()
{
    const NotificationSourceSwitches& switches = dependencies_.features.notificationSwitches;
    constexpr SubscribeOptions distinct {.dropDuplicates = true};
    const auto updateMail = [this] { updateMailMonitoringState(); };
    // Joined, the three switches queue one reaction at subscription. If one is absent, each of the
    // others is followed by itself, so two present switches queue two; updateMail reads all of
    // them again, so the outcome is the same.
    if (switches.mailEnabled && switches.smartModeEnabled && switches.smartInboxEnabled) {
        followJoined(updateMail, *switches.mailEnabled, *switches.smartModeEnabled, *switches.smartInboxEnabled);
    } else {
        for (StoredDefault<bool>* setting :
            {switches.mailEnabled, switches.smartModeEnabled, switches.smartInboxEnabled}) {
            if (setting) {
                follow(*setting, distinct, [updateMail](bool) { updateMail(); });
            }
        }
    }
    if (switches.messagesEnabled) {
        follow(*switches.messagesEnabled, distinct, [this](bool) { updateMessagesMonitoringState(); });
    }
    if (switches.externalDrivesEnabled) {
        follow(*switches.externalDrivesEnabled, distinct, [this](bool) { updateExternalDrivesMonitoringState(); });
    }
    if (switches.externalDrivesIncludeDiskImages) {
        follow(*switches.externalDrivesIncludeDiskImages, distinct, [&features = dependencies_.features](bool include) {
            if (features.externalDrives) {
                features.externalDrives->setIncludeDiskImages(include);
            }
        });
    }
    if (switches.systemNotificationsEnabled) {
        follow(*switches.systemNotificationsEnabled, distinct,
            [this](bool) { updateSystemNotificationsMonitoringState(); });
    }
}

bool FeatureMonitoringReconciler::isOn(const StoredDefault<bool>* setting)
{
    return setting && setting->value();
}

void FeatureMonitoringReconciler::followDeclaredMonitors()
{
    if (!dependencies_.declaredMonitors) {
        return;
    }
    // Each subscription keeps a reference into this list, so the list must not grow, shrink or be
    // destroyed while the subscriptions live.
    for (const FeatureMonitorDeclaration& declaration : *dependencies_.declaredMonitors) {
        // The switches are dereferenced untested, so a declaration must not list a null one.
        for (StoredDefault<bool>* setting : declaration.switches) {
            follow(*setting, {.dropDuplicates = true}, [&declaration](bool) { updateDeclaredMonitor(declaration); });
        }
    }
}

void FeatureMonitoringReconciler::updateDeclaredMonitor(const FeatureMonitorDeclaration& declaration)
{
    // shouldRun() is evaluated before startOrStop tests the monitor, so it is called even for a
    // declaration whose monitor is null.
    startOrStop(declaration.monitor, declaration.shouldRun());
}

void FeatureMonitoringReconciler::installProviders()
{
    // The features keep these functions and may ask after this object is gone. The guard is tested
    // first, so the settings are then not touched and a fixed answer is given: finished sessions
    // shown, other apps left out, own camera off.
    const QPointer<FeatureMonitoringReconciler> guard(this);
    FeatureServiceRegistry& features = dependencies_.features;
    MediaAndFilesSettingsStore& media = dependencies_.mediaAndFiles;
    if (features.codingAgents) {
        features.codingAgents->setShowsFinishedSessions(
            [guard, &media] { return !guard || media.isCodingAgentsFinishedAlertEnabled.value(); });
    }
    if (features.meetings) {
        features.meetings->setIncludesOtherApps(
            [guard, &media] { return guard && media.isMeetingsOtherAppsEnabled.value(); });
        features.meetings->setIsOwnCameraOn(
            [guard, &home = dependencies_.homePage] { return guard && home.isCameraStarted.value(); });
    }
}

void FeatureMonitoringReconciler::handleApplicationStateChange(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive) {
        return;
    }
    // The hand-overs may write the feature switches, so they come first and the full pass reads
    // the new values. The calendar's answer arrives through a callback and can come after the
    // pass.
    later([this] {
        reconcileMailPermissionState();
        reconcileMessagesPermissionState();
        reconcileSystemNotificationsPermissionState();
        // Before its start-up delay the calendar waits for it.
        if (!calendarStartUp_.isPending()) {
            reconcileCalendarPermissionState();
        }
        runFullPass();
    });
}

// The calendar has no place in this pass: it is reached only by its start-up task, by a change of
// its switch and by activation. Focus, Wi-Fi and VPN come first.
void FeatureMonitoringReconciler::runFullPass()
{
    if (dependencies_.isRunningUITests) {
        return;
    }
    reconcileConnectivityMonitoringState();
    updateNowPlayingMonitoringState();
    updateDownloadMonitoringState();
    updateTimerMonitoringState();
    updateCodingAgentsMonitoringState();
    updateMeetingsMonitoringState();
    updateMailMonitoringState();
    updateMessagesMonitoringState();
    updateExternalDrivesMonitoringState();
    updateSystemNotificationsMonitoringState();
    updateWeatherMonitoringState();
    if (dependencies_.declaredMonitors) {
        for (const FeatureMonitorDeclaration& declaration : *dependencies_.declaredMonitors) {
            updateDeclaredMonitor(declaration);
        }
    }
}

void FeatureMonitoringReconciler::stopFeatureMonitors()
{
    FeatureServiceRegistry& features = dependencies_.features;
    // A braced list in a range-for needs elements of one type, so a pointer to a derived feature
    // is cast to the common base. The lists below do the same.
    for (ReconcilingMonitor* monitor :
        {static_cast<ReconcilingMonitor*>(features.focus), features.wifi, features.vpn}) {
        if (monitor) {
            monitor->withdrawMonitoring();
        }
    }
    for (MonitoredFeature* feature : {static_cast<MonitoredFeature*>(features.nowPlaying), features.downloads,
             features.timer, static_cast<MonitoredFeature*>(features.codingAgents)}) {
        if (feature) {
            feature->stopMonitoring();
        }
    }
    if (features.meetings) {
        features.meetings->stopMonitor();
        features.meetings->clearDeviceState();
    }
    if (dependencies_.declaredMonitors) {
        for (const FeatureMonitorDeclaration& declaration : *dependencies_.declaredMonitors) {
            if (declaration.monitor) {
                declaration.monitor->stopMonitoring();
            }
        }
    }
}

void FeatureMonitoringReconciler::stopNotificationMonitors()
{
    FeatureServiceRegistry& features = dependencies_.features;
    for (MonitoredFeature* feature :
        {features.mail, features.messages, static_cast<MonitoredFeature*>(features.externalDrives)}) {
        if (feature) {
            feature->stopMonitoring();
        }
    }
    // The request is withdrawn before the detach, in the same order as in
    // updateSystemNotificationsMonitoringState.
    if (features.systemNotifications) {
        features.systemNotifications->setMonitoringRequested(false);
        features.systemNotifications->detachMonitoring();
    }
}

void FeatureMonitoringReconciler::reconcileConnectivityMonitoringState()
{
    if (dependencies_.isRunningUITests) {
        return;
    }
    FeatureServiceRegistry& features = dependencies_.features;
    // Focus is asked again in every pass, but reconciled here only if setMonitoringRequested()
    // returns true. In the first pass the loop below reconciles it as well; in later ones this is
    // the only place.
    if (features.focus
        && features.focus->setMonitoringRequested(dependencies_.connectivity.isFocusLiveActivityEnabled.value())) {
        features.focus->reconcileMonitoringState();
    }
    if (hasReconciledConnectivity_) {
        return;
    }
    hasReconciledConnectivity_ = true;
    // Once: Wi-Fi and VPN follow their own settings from then on.
    for (ReconcilingMonitor* monitor :
        {static_cast<ReconcilingMonitor*>(features.focus), features.wifi, features.vpn}) {
        if (monitor) {
            monitor->reconcileMonitoringState();
        }
    }
}

// Two features share this monitor, so either switch keeps it running: with the live activity off
// and the lock-screen panel on, false || true starts it. It stops only when both are off.
void FeatureMonitoringReconciler::updateNowPlayingMonitoringState()
{
    startOrStop(dependencies_.features.nowPlaying,
        dependencies_.mediaAndFiles.isNowPlayingLiveActivityEnabled.value()
            || isOn(dependencies_.features.lockScreenMediaPanelSwitch));
}

void FeatureMonitoringReconciler::updateDownloadMonitoringState()
{
    startOrStop(dependencies_.features.downloads, dependencies_.mediaAndFiles.isDownloadsLiveActivityEnabled.value());
}

void FeatureMonitoringReconciler::updateTimerMonitoringState()
{
    startOrStop(dependencies_.features.timer, dependencies_.mediaAndFiles.isTimerLiveActivityEnabled.value());
}

void FeatureMonitoringReconciler::updateCodingAgentsMonitoringState()
{
    startOrStop(
        dependencies_.features.codingAgents, dependencies_.mediaAndFiles.isCodingAgentsLiveActivityEnabled.value());
}

void FeatureMonitoringReconciler::updateMeetingsMonitoringState()
{
    MeetingsMonitoring* meetings = dependencies_.features.meetings;
    if (!meetings) {
        return;
    }
    if (dependencies_.mediaAndFiles.isMeetingsLiveActivityEnabled.value()) {
        meetings->startMonitoring();
        return;
    }
    // Switching meetings off takes two calls, the monitor's stop and then the clearing of the
    // device state, so startOrStop does not fit here.
    meetings->stopMonitor();
    meetings->clearDeviceState();
}

void FeatureMonitoringReconciler::updateMailMonitoringState()
{
    FeatureServiceRegistry& features = dependencies_.features;
    const NotificationSourceSwitches& switches = features.notificationSwitches;
    if (features.mail) {
        // Mail is wanted for its own switch or for the smart inbox, which needs both smart
        // switches. With mail off, smart mode on and smart inbox off, false || (true && false)
        // gives false and the monitor stops. With both smart switches on it is wanted, but still
        // runs only with full disk access.
        const bool wanted
            = isOn(switches.mailEnabled) || (isOn(switches.smartModeEnabled) && isOn(switches.smartInboxEnabled));
        startOrStop(features.mail, dependencies_.fullDiskAccess.hasPermission() && wanted);
    }
    // Runs even without a mail feature and when the monitor's state did not change, as a switch
    // may have.
    if (features.inbox) {
        features.inbox->recompute();
    }
}

void FeatureMonitoringReconciler::updateMessagesMonitoringState()
{
    // The permission is asked only while the switch is on.
    startOrStop(dependencies_.features.messages,
        isOn(dependencies_.features.notificationSwitches.messagesEnabled)
            && dependencies_.fullDiskAccess.hasPermission());
}

void FeatureMonitoringReconciler::updateExternalDrivesMonitoringState()
{
    ExternalDrivesMonitoring* drives = dependencies_.features.externalDrives;
    if (dependencies_.isRunningUITests || !drives) {
        return;
    }
    const NotificationSourceSwitches& switches = dependencies_.features.notificationSwitches;
    // Set before the start, so the monitor begins with the current choice and does not depend on
    // the queued reaction that also forwards it.
    if (switches.externalDrivesIncludeDiskImages) {
        drives->setIncludeDiskImages(switches.externalDrivesIncludeDiskImages->value());
    }
    startOrStop(drives, isOn(switches.externalDrivesEnabled));
}

void FeatureMonitoringReconciler::updateSystemNotificationsMonitoringState()
{
    SystemNotificationsMonitoring* interceptor = dependencies_.features.systemNotifications;
    if (dependencies_.isRunningUITests || !interceptor) {
        return;
    }
    // Trust is asked only while the switch is on. No subscription reports a change of trust, so it
    // is noticed at the next full pass or switch change.
    if (isOn(dependencies_.features.notificationSwitches.systemNotificationsEnabled)
        && dependencies_.accessibility.isProcessTrusted()) {
        interceptor->setMonitoringRequested(true);
        interceptor->startMonitoringIfPossible();
    } else {
        interceptor->setMonitoringRequested(false);
        interceptor->detachMonitoring();
    }
}

void FeatureMonitoringReconciler::updateWeatherMonitoringState()
{
    FeatureServiceRegistry& features = dependencies_.features;
    // The list names the pages switched off, so an empty list starts the service. With weather in
    // it the refresh is cancelled, and the candidate is removed even if no weather service is
    // registered.
    if (!dependencies_.homePage.homePageDisabled.value().contains(HomePages::weather)) {
        if (features.weather) {
            features.weather->start();
        }
        return;
    }
    if (features.weather) {
        features.weather->cancelRefresh();
    }
    if (features.candidates) {
        features.candidates->remove(ModuleID::weather);
    }
}

void FeatureMonitoringReconciler::reconcileCalendarPermissionState()
{
    const FeatureServiceRegistry& features = dependencies_.features;
    CalendarMonitoring* calendar = features.calendar;
    // This call takes the place of the delayed first reading. Once it is no longer pending,
    // activation reconciles the calendar too.
    calendarStartUp_.cancel();
    if (!calendar) {
        return;
    }
    // With the switch off and no request pending, the calendar is told so, its refresh stops and
    // no question is asked. With the switch off but a request pending, the question is still
    // asked, since a grant will turn the switch on.
    const bool isEnabled = isOn(features.calendarEnabled);
    calendar->setMonitoringEnabled(isEnabled);
    // Asking starts the calendar server's registry: not for a calendar switched off and not asked for.
    if (!isEnabled && !isOn(features.calendarPermissionPending)) {
        calendar->stopAutoRefresh();
        return;
    }
    // The hand-over judges the answer to this very question, however late the calendar server gives it.
    calendar->settleAuthorizationStatus(weakly(this, [this] { handOverCalendarPermission(); }));
}

void FeatureMonitoringReconciler::handOverCalendarPermission()
{
    // isOn() also proves that the pending switch exists, while calendarEnabled needs its own test.
    // The write to calendarEnabled queues another reconcile if the switch was off; that one asks
    // again, finds nothing pending and ends here without a write.
    const FeatureServiceRegistry& features = dependencies_.features;
    // Only a granted request switches the calendar on; a denial leaves the switch as it is.
    if (features.calendar && features.calendar->hasFullAccess() && isOn(features.calendarPermissionPending)
        && features.calendarEnabled) {
        features.calendarPermissionPending->set(false);
        features.calendarEnabled->set(true);
    }
}

void FeatureMonitoringReconciler::handOverPermission(
    bool granted, StoredDefault<bool>* pending, StoredDefault<bool>* enabled)
{
    if (!pending || !enabled) {
        return;
    }
    // A missing permission clears both switches, even with no request pending: enabled true and
    // pending false become false and false. With the permission granted, only a pending request
    // turns the feature on; otherwise a switch the user left off stays off.
    if (!granted) {
        pending->set(false);
        enabled->set(false);
    } else if (pending->value()) {
        pending->set(false);
        enabled->set(true);
    }
}

void FeatureMonitoringReconciler::reconcileMailPermissionState()
{
    const NotificationSourceSwitches& switches = dependencies_.features.notificationSwitches;
    handOverPermission(
        dependencies_.fullDiskAccess.hasPermission(), switches.mailPermissionPending, switches.mailEnabled);
    // Called directly, because full disk access can change while both switches keep their values,
    // and then no subscription would run. It follows the hand-over so as to read what that wrote.
    updateMailMonitoringState();
}

void FeatureMonitoringReconciler::reconcileMessagesPermissionState()
{
    const NotificationSourceSwitches& switches = dependencies_.features.notificationSwitches;
    handOverPermission(
        dependencies_.fullDiskAccess.hasPermission(), switches.messagesPermissionPending, switches.messagesEnabled);
    updateMessagesMonitoringState();
}

void FeatureMonitoringReconciler::reconcileSystemNotificationsPermissionState()
{
    const NotificationSourceSwitches& switches = dependencies_.features.notificationSwitches;
    // The switch's write reaches its subscription, which updates the monitoring.
    handOverPermission(dependencies_.accessibility.isProcessTrusted(), switches.systemNotificationsPermissionPending,
        switches.systemNotificationsEnabled);
}

} // namespace larkspire
