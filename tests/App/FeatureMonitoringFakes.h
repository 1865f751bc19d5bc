/*
 * Records what the reconciler asks of its features, so that tests can compare whole sequences of
 * calls across features. FakeFeatures builds the feature fakes around one FeatureLog and hands out
 * pointers to them through registry(). Requests become log entries, while provider functions and
 * the answers that fakes give back are public fields for the tests to call or set. The log must
 * outlive the fakes, which hold a reference to it, and FakeFeatures must outlive and stay in place
 * for the registries it returns.
 */
#pragma once

// Features as the monitoring reconciler sees them, each writing what it is
// asked to do into one shared log ("downloads.start", "weather.cancelRefresh").

#include "Core/FeatureServices/FeatureServiceRegistry.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/FullDiskAccessAuthorization.h"

#include <QStringList>

#include <functional>

namespace larkspire::testing {

// One list for all features, because the order between features is part of what the tests check.
class FeatureLog {
public:
    void add(const QString& entry) { entries.append(entry); }
    // The entries of one feature, in order.
    QStringList of(const QString& feature) const
    {
        QStringList found;
        for (const QString& entry : entries) {
            // The dot belongs to the prefix, so a feature whose name merely begins like another's
            // is not matched.
            if (entry.startsWith(feature + u'.')) {
                // Drops the name and its dot: for "mail", the entry "mail.stop" loses five
                // characters and becomes "stop".
                found.append(entry.mid(feature.size() + 1));
            }
        }
        return found;
    }

    // Public so that tests can compare the full sequence and clear it between steps.
    QStringList entries;
};

// Start and stop, logged, on top of any monitoring interface.
template <typename Interface> class LoggedMonitor : public Interface {
public:
    LoggedMonitor(FeatureLog& log, QString name) : log_(log), name_(std::move(name)) { }
    void startMonitoring() override { note(QStringLiteral("start")); }
    void stopMonitoring() override { note(QStringLiteral("stop")); }

protected:
    // Derived fakes log their extra calls through this, which keeps them under the same feature
    // name as start and stop.
    void note(const QString& what) { log_.add(name_ + u'.' + what); }

private:
    FeatureLog& log_;
    QString name_;
};

class FakeNowPlaying final : public LoggedMonitor<NowPlayingMonitoring> {
public:
    using LoggedMonitor::LoggedMonitor;
    void updateSourceFilter(NowPlayingSourceFilter filter) override
    {
        // The filter is written out by its raw value, as in "nowPlaying.filter:spotify".
        note(QStringLiteral("filter:") + rawValue(filter));
    }
};

class FakeCodingAgents final : public LoggedMonitor<CodingAgentsMonitoring> {
public:
    using LoggedMonitor::LoggedMonitor;
    // Kept but not logged, so handing over the provider adds nothing to the sequences that tests
    // compare.
    void setShowsFinishedSessions(std::function<bool()> provider) override { showsFinished = std::move(provider); }
    void apply() override { note(QStringLiteral("apply")); }

    // Empty until a provider is set, and calling an empty std::function throws, so tests check it
    // first.
    std::function<bool()> showsFinished;
};

class FakeDrives final : public LoggedMonitor<ExternalDrivesMonitoring> {
public:
    using LoggedMonitor::LoggedMonitor;
    void setIncludeDiskImages(bool include) override
    {
        // Logs the value as well, so a test can see that it arrives before the start or stop.
        note(include ? QStringLiteral("images:on") : QStringLiteral("images:off"));
    }
};

// Written out in full because this interface has stopMonitor() instead of the stopMonitoring()
// that LoggedMonitor overrides. Stopping and clearing the device state are separate entries, so
// leaving one out shows.
class FakeMeetings final : public MeetingsMonitoring {
public:
    explicit FakeMeetings(FeatureLog& log) : log_(log) { }
    void startMonitoring() override { log_.add(QStringLiteral("meetings.start")); }
    void stopMonitor() override { log_.add(QStringLiteral("meetings.stopMonitor")); }
    void clearDeviceState() override { log_.add(QStringLiteral("meetings.clear")); }
    void rejudgeLastDeviceState() override { log_.add(QStringLiteral("meetings.rejudge")); }
    void setIncludesOtherApps(std::function<bool()> provider) override { includesOtherApps = std::move(provider); }
    void setIsOwnCameraOn(std::function<bool()> provider) override { isOwnCameraOn = std::move(provider); }

    // Public so that tests can call the providers the way a monitor would, even after the
    // reconciler is gone.
    std::function<bool()> includesOtherApps;
    std::function<bool()> isOwnCameraOn;

private:
    FeatureLog& log_;
};

// Logs under the name "banners". The request and the start are separate calls, and so are their
// withdrawal and the detaching.
class FakeSystemNotifications final : public SystemNotificationsMonitoring {
public:
    explicit FakeSystemNotifications(FeatureLog& log) : log_(log) { }
    void setMonitoringRequested(bool requested) override
    {
        log_.add(requested ? QStringLiteral("banners.request") : QStringLiteral("banners.unrequest"));
    }
    void startMonitoringIfPossible() override { log_.add(QStringLiteral("banners.start")); }
    void detachMonitoring() override { log_.add(QStringLiteral("banners.detach")); }

private:
    FeatureLog& log_;
};

class FakeWeather final : public WeatherMonitoring {
public:
    explicit FakeWeather(FeatureLog& log) : log_(log) { }
    void start() override { log_.add(QStringLiteral("weather.start")); }
    void cancelRefresh() override { log_.add(QStringLiteral("weather.cancelRefresh")); }
    void republish() override { log_.add(QStringLiteral("weather.republish")); }

private:
    FeatureLog& log_;
};

// Used for both Wi-Fi and VPN, which differ only in the name they log under.
class FakeReconciling : public ReconcilingMonitor {
public:
    FakeReconciling(FeatureLog& log, QString name) : log_(log), name_(std::move(name)) { }
    void reconcileMonitoringState() override { log_.add(name_ + QStringLiteral(".reconcile")); }
    void withdrawMonitoring() override { log_.add(name_ + QStringLiteral(".withdraw")); }

protected:
    FeatureLog& log_;
    QString name_;
};

// Holds real state, unlike most fakes here, because the answer of setMonitoringRequested() decides
// whether the reconciler goes on to reconcile.
class FakeFocus final : public FocusMonitoring {
public:
    explicit FakeFocus(FeatureLog& log) : log_(log) { }
    // Returns whether the request changed and logs nothing. From the initial false, a first true
    // returns true and a second true returns false.
    bool setMonitoringRequested(bool value) override
    {
        const bool changed = value != requested;
        requested = value;
        return changed;
    }
    void reconcileMonitoringState() override
    {
        // Logs the request as it stands at the call, so a reconcile made before the request was
        // updated would show the wrong suffix.
        log_.add(requested ? QStringLiteral("focus.reconcile:on") : QStringLiteral("focus.reconcile:off"));
    }
    void withdrawMonitoring() override
    {
        // After a withdrawal, the next request for true counts as a change again.
        requested = false;
        log_.add(QStringLiteral("focus.withdraw"));
    }

    bool requested = false;

private:
    FeatureLog& log_;
};

class FakeCalendar final : public CalendarMonitoring {
public:
    explicit FakeCalendar(FeatureLog& log) : log_(log) { }
    void setMonitoringEnabled(bool enabled) override
    {
        log_.add(enabled ? QStringLiteral("calendar.enable") : QStringLiteral("calendar.disable"));
    }
    void refreshAuthorizationStatus() override { log_.add(QStringLiteral("calendar.refresh")); }
    // Runs the callback before returning, so whatever it causes directly is logged after
    // "calendar.refresh" and tests need not wait for an answer.
    void settleAuthorizationStatus(std::function<void()> then) override
    {
        refreshAuthorizationStatus();
        then();
    }
    void stopAutoRefresh() override { log_.add(QStringLiteral("calendar.stop")); }
    bool hasFullAccess() const override { return fullAccess; }

    // False by default, so a pending calendar stays pending until a test grants the access.
    bool fullAccess = false;

private:
    FeatureLog& log_;
};

class FakeInbox final : public InboxRecomputation {
public:
    explicit FakeInbox(FeatureLog& log) : log_(log) { }
    void recompute() override { log_.add(QStringLiteral("inbox.recompute")); }

private:
    FeatureLog& log_;
};

// Logs removals only. Submitted candidates and winner updates are dropped, which keeps them out of
// comparisons of the whole log.
class FakeCandidates final : public CandidateSink {
public:
    explicit FakeCandidates(FeatureLog& log) : log_(log) { }
    void submit(const CandidateEvent&, const std::optional<QList<CandidateAction>>&) override { }
    void remove(ModuleID module) override { log_.add(QStringLiteral("candidates.remove:") + rawValue(module)); }
    void presentWinner(const QDateTime&) override { }

private:
    FeatureLog& log_;
};

class FakeFileAccess final : public FullDiskAccessAuthorization {
public:
    bool hasPermission() const override
    {
        // Counts the questions, so a test can prove that a switched-off feature does not ask at
        // all. The counter is mutable because the query is const.
        ++queries;
        return granted;
    }
    bool granted = true;
    mutable int queries = 0;
};

// Trusted unless a test says otherwise, like the file access above, so the rules depend on the
// switches alone by default.
class FakeAccessibility final : public AccessibilityTrust {
public:
    bool isProcessTrusted() const override { return trusted; }
    bool trusted = true;
};

// One of each feature, registered.
struct FakeFeatures {
    explicit FakeFeatures(FeatureLog& log)
        : focus(log),
          wifi(log, QStringLiteral("wifi")),
          vpn(log, QStringLiteral("vpn")),
          nowPlaying(log, QStringLiteral("nowPlaying")),
          downloads(log, QStringLiteral("downloads")),
          timer(log, QStringLiteral("timer")),
          codingAgents(log, QStringLiteral("codingAgents")),
          meetings(log),
          mail(log, QStringLiteral("mail")),
          inbox(log),
          messages(log, QStringLiteral("messages")),
          drives(log, QStringLiteral("drives")),
          banners(log),
          calendar(log),
          weather(log),
          candidates(log)
    {
    }

    // Returned by value, but the pointers lead to the members of this object. Designated
    // initializers must follow the order of the registry's fields. The switches are left empty
    // here, and the test fixture fills them from its stores.
    FeatureServiceRegistry registry()
    {
        return {.dropTargeting = nullptr,
            .focus = &focus,
            .wifi = &wifi,
            .vpn = &vpn,
            .nowPlaying = &nowPlaying,
            .downloads = &downloads,
            .timer = &timer,
            .codingAgents = &codingAgents,
            .meetings = &meetings,
            .mail = &mail,
            .inbox = &inbox,
            .messages = &messages,
            .externalDrives = &drives,
            .systemNotifications = &banners,
            .calendar = &calendar,
            .weather = &weather,
            .notificationSwitches = {},
            .candidates = &candidates,
            .bluetoothNotice = {},
            .notchAccessory = {},
            .localData = {}};
    }

    FakeFocus focus;
    FakeReconciling wifi;
    FakeReconciling vpn;
    FakeNowPlaying nowPlaying;
    // Features that need nothing beyond start and stop use the template directly.
    LoggedMonitor<MonitoredFeature> downloads;
    LoggedMonitor<MonitoredFeature> timer;
    FakeCodingAgents codingAgents;
    FakeMeetings meetings;
    LoggedMonitor<MonitoredFeature> mail;
    FakeInbox inbox;
    LoggedMonitor<MonitoredFeature> messages;
    FakeDrives drives;
    FakeSystemNotifications banners;
    FakeCalendar calendar;
    FakeWeather weather;
    FakeCandidates candidates;
};

} // namespace larkspire::testing
