#pragma once

// The model of the upcoming-event activity. While monitoring is on and the
// calendars can be read, it asks the calendar store for the occurrences of
// the next seven days at once, every 60 s, at every calendar change and at
// every settings change; keeps those worth showing (not all-day, not ended,
// not a running event past its hide time, not dismissed), sorted by start
// (equal starts keep the store's order); and takes the first as the next
// event. It decides whether that event is near enough (or running) to be
// announced, formats its time, plays the alert sound once per occurrence,
// and opens the calendar application or the event's meeting link.
//
// Dismissals and the last alerted occurrence are kept in memory for the run,
// each by event identifier and occurrence start, so that dismissing today's
// occurrence of a repeating event leaves tomorrow's alone. Every update sets
// the next event before it publishes `events`. The settings are read by key
// at the moment they are needed. Main thread only.

#include "Core/FeatureServices/CalendarMonitoring.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"
#include "Platform/CalendarEventStore.h"

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

class SleepCountingTimer;

class CalendarApplication;
class DesktopWorkspace;
class UserDefaults;

class CalendarViewModel final : public QObject, public CalendarMonitoring {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one calendar model is handed to its views")
    Q_PROPERTY(bool hasNextEvent READ hasNextEvent NOTIFY eventsChanged)
    Q_PROPERTY(QString formattedNextEventTime READ formattedNextEventTime NOTIFY eventsChanged)
    Q_PROPERTY(QString nextEventTitle READ nextEventTitle NOTIFY eventsChanged)
    Q_PROPERTY(QString nextEventLocation READ nextEventLocation NOTIFY eventsChanged)
    Q_PROPERTY(QString nextEventTimeRange READ nextEventTimeRange NOTIFY eventsChanged)
    Q_PROPERTY(bool nextEventHasMeetingLink READ nextEventHasMeetingLink NOTIFY eventsChanged)
    Q_PROPERTY(bool isPrivacyModeEnabled READ isPrivacyModeEnabled NOTIFY eventsChanged)
    Q_PROPERTY(bool hasFullAccess READ hasFullAccess NOTIFY accessChanged)
public:
    struct Dependencies {
        CalendarEventStore& store;
        UserDefaults& defaults;
        Scheduler& scheduler;
        // The minute's refresh, on a clock that runs on while the computer sleeps.
        SleepCountingTimer& refreshTimer;
        CalendarApplication& application;
        DesktopWorkspace& workspace;
        std::function<void()> playAlertSound;
    };

    static constexpr int upcomingWindowDays = 7;
    static constexpr double refreshInterval = 60;

    explicit CalendarViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~CalendarViewModel() override;

    // CalendarMonitoring: the switch, copied in by the shell, and the access.
    void setMonitoringEnabled(bool enabled) override { isMonitoringEnabled_ = enabled; }
    bool isMonitoringEnabled() const { return isMonitoringEnabled_; }
    void refreshAuthorizationStatus() override;
    void settleAuthorizationStatus(std::function<void()> then) override;
    bool hasFullAccess() const override { return hasFullAccess_; }

    void startAutoRefresh();
    void stopAutoRefresh() override;
    bool isAutoRefreshing() const { return isAutoRefreshing_; }
    void fetchUpcomingEvents();
    void updateEvents(const QList<CalendarEvent>& events, const QDateTime& now);
    void dismissEvent(const CalendarEvent& event);

    // The filtered, sorted occurrences; the next event is the first.
    Published<QList<CalendarEvent>> events;
    const std::optional<CalendarEvent>& nextEvent() const { return nextEvent_; }

    // The activity should show now: the next event runs (and is not hidden),
    // or starts within the notice minutes.
    bool hasUpcomingEvent() const;
    bool hasNextEvent() const { return nextEvent_.has_value(); }
    bool nextEventHasMeetingLink() const;
    QString formattedNextEventTime() const;
    QString displayTitle(const CalendarEvent& event) const;
    // None while privacy is on.
    std::optional<QString> displayLocation(const CalendarEvent& event) const;
    QString nextEventTitle() const;
    QString nextEventLocation() const;
    QString nextEventTimeRange() const;
    bool isPrivacyModeEnabled() const;

    // Dismisses the next event and hides the activity.
    Q_INVOKABLE void dismissNextEvent();
    // Opens the next event's meeting link and hides the activity.
    Q_INVOKABLE void joinMeeting();
    Q_INVOKABLE void openCalendarEvent();
    // Asks for the calendars again (the settings page, before and when switching on).
    Q_INVOKABLE void requestAccess() { refreshAuthorizationStatus(); }

    // Hides the activity (the events handler's); empty: nothing to hide.
    std::function<void()> hideActivity;

Q_SIGNALS:
    void eventsChanged();
    void accessChanged();

private:
    void takeAuthorizationStatus(bool hasFullAccess);
    bool isHiddenOngoingEvent(const CalendarEvent& event, const QDateTime& now) const;
    void checkSoundAlert();
    void scheduleRefreshTick();
    void publish(std::optional<CalendarEvent> next, QList<CalendarEvent> sorted);

    CalendarEventStore& store_;
    UserDefaults& defaults_;
    Scheduler& scheduler_;
    SleepCountingTimer& refreshTimer_;
    CalendarApplication& application_;
    DesktopWorkspace& workspace_;
    std::function<void()> playAlertSound_;

    std::optional<CalendarEvent> nextEvent_;
    bool hasFullAccess_ = false;
    bool isMonitoringEnabled_ = false;
    bool isAutoRefreshing_ = false;
    QMetaObject::Connection settingsChanges_;
    std::optional<QString> lastAlertedOccurrence_;
    QSet<QString> dismissedOccurrences_;
};

} // namespace larkspire
