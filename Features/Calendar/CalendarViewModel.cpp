/*
 * Turns the store's occurrences into one next event and a sorted list. Access answers enter
 * through takeAuthorizationStatus(), which starts or stops the refresh; store changes come in that
 * way too, while the timer and settings changes go straight to fetchUpcomingEvents(). A fetch
 * filters in updateEvents(), hands the result to publish() and then checks the sound. A dismissal
 * reruns the same filter over the list already published, without asking the store. Turning
 * monitoring on or off only sets a flag, which takes effect at the next access answer or
 * startAutoRefresh() call.
 */
#include "CalendarViewModel.h"

#include "CalendarApplication.h"
#include "CalendarMeetingURLPolicy.h"
#include "CalendarTimeText.h"

#include "Platform/DesktopWorkspace.h"
#include "Platform/SleepCountingTimer.h"
#include "Platform/UserDefaults.h"

#include <algorithm>

namespace larkspire {

namespace {

const QString noticeMinutesKey = QStringLiteral("settings.calendar.noticeMinutes");
const QString ongoingHideMinutesKey = QStringLiteral("settings.calendar.ongoingEventHideMinutes");
const QString timeDisplayFormatKey = QStringLiteral("settings.calendar.timeDisplayFormat");
const QString privacyKey = QStringLiteral("settings.calendar.privacy");
const QString soundAlertKey = QStringLiteral("settings.calendar.soundAlert");

} // namespace

CalendarViewModel::CalendarViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      events({}, [this] { Q_EMIT eventsChanged(); }),
      store_(dependencies.store),
      defaults_(dependencies.defaults),
      scheduler_(dependencies.scheduler),
      refreshTimer_(dependencies.refreshTimer),
      application_(dependencies.application),
      workspace_(dependencies.workspace),
      playAlertSound_(std::move(dependencies.playAlertSound))
{
    // A store may learn of its access late, so a change asks for both again.
    store_.setChangeHandler([guard = QPointer(this)] {
        if (CalendarViewModel* model = guard.data()) {
            model->refreshAuthorizationStatus();
        }
    });
}

CalendarViewModel::~CalendarViewModel()
{
    // The store and the timer are only referenced, so the handler, the watch and the pending tick
    // are withdrawn here rather than left pointing at a model that is gone.
    store_.setChangeHandler({});
    store_.setWatching(false);
    refreshTimer_.cancel();
}

void CalendarViewModel::refreshAuthorizationStatus()
{
    takeAuthorizationStatus(store_.hasFullAccess());
}

void CalendarViewModel::settleAuthorizationStatus(std::function<void()> then)
{
    // `then` runs after the answer is stored, so it sees the new hasFullAccess(); if the model has
    // gone meanwhile, it does not run.
    store_.askAccess([guard = QPointer(this), then = std::move(then)](bool hasFullAccess) {
        if (CalendarViewModel* model = guard.data()) {
            model->takeAuthorizationStatus(hasFullAccess);
            then();
        }
    });
}

void CalendarViewModel::takeAuthorizationStatus(bool hasFullAccess)
{
    const bool hadFullAccess = hasFullAccess_;
    hasFullAccess_ = hasFullAccess;
    if (hasFullAccess_ != hadFullAccess) {
        Q_EMIT accessChanged();
    }
    // Taken even when the access is unchanged: startAutoRefresh() fetches at once, which is how a
    // calendar change reaches the list.
    if (isMonitoringEnabled_ && hasFullAccess_) {
        startAutoRefresh();
    } else {
        stopAutoRefresh();
        publish(std::nullopt, {});
    }
}

void CalendarViewModel::startAutoRefresh()
{
    if (!isMonitoringEnabled_ || !hasFullAccess_) {
        return;
    }
    // Known before the events are judged, as a rule: close-at-focus reads it.
    application_.lookUp();
    // Fetched before the check below, so a repeated call refreshes the events but adds no second
    // settings connection and no second chain of ticks.
    fetchUpcomingEvents();
    if (isAutoRefreshing_) {
        return;
    }
    isAutoRefreshing_ = true;
    store_.setWatching(true);
    // Any setting may change what shows; the change is taken up on the next turn.
    settingsChanges_ = connect(
        &defaults_, &UserDefaults::valueChanged, this, [this] { fetchUpcomingEvents(); }, Qt::QueuedConnection);
    scheduleRefreshTick();
}

void CalendarViewModel::scheduleRefreshTick()
{
    // Each tick schedules the next, so one that finds isAutoRefreshing_ false ends the chain.
    refreshTimer_.start(refreshInterval, [guard = QPointer(this)] {
        CalendarViewModel* model = guard.data();
        if (model != nullptr && model->isAutoRefreshing_) {
            model->fetchUpcomingEvents();
            model->scheduleRefreshTick();
        }
    });
}

void CalendarViewModel::stopAutoRefresh()
{
    // Cleared before the early return, so events set through updateEvents() go away even if the
    // refresh never ran.
    publish(std::nullopt, {});
    if (!isAutoRefreshing_) {
        return;
    }
    isAutoRefreshing_ = false;
    store_.setWatching(false);
    disconnect(settingsChanges_);
    refreshTimer_.cancel();
}

void CalendarViewModel::fetchUpcomingEvents()
{
    if (!isMonitoringEnabled_ || !hasFullAccess_) {
        return;
    }
    const QDateTime now = scheduler_.wallNow();
    const QDateTime end = now.addDays(upcomingWindowDays);
    // A date beyond QDateTime's range is invalid; the last published events then stay as they are.
    if (!end.isValid()) {
        return;
    }
    updateEvents(store_.events(now, end), now);
    checkSoundAlert();
}

bool CalendarViewModel::isHiddenOngoingEvent(const CalendarEvent& event, const QDateTime& now) const
{
    // Zero, the default, or less never hides. With 10 minutes and a start at 14:00, the event is
    // hidden from 14:10:00 (600 <= 600) but not at 14:09:59. Before the start secsTo() is
    // negative, so nothing is hidden.
    const qint64 minutes = defaults_.integerValue(ongoingHideMinutesKey, 0);
    return minutes >= 1 && minutes * 60 <= event.start.secsTo(now);
}

void CalendarViewModel::updateEvents(const QList<CalendarEvent>& all, const QDateTime& now)
{
    QList<CalendarEvent> kept;
    kept.reserve(all.size());
    for (const CalendarEvent& event : all) {
        if (event.isAllDay || event.end <= now || isHiddenOngoingEvent(event, now)) {
            continue;
        }
        if (!dismissedOccurrences_.isEmpty() && dismissedOccurrences_.contains(event.occurrenceKey())) {
            continue;
        }
        kept.append(event);
    }
    std::stable_sort(kept.begin(), kept.end(),
        [](const CalendarEvent& left, const CalendarEvent& right) { return left.start < right.start; });
    // The first event is copied out before the list is moved into publish().
    std::optional<CalendarEvent> next = kept.isEmpty() ? std::nullopt : std::optional(kept.front());
    publish(std::move(next), std::move(kept));
}

void CalendarViewModel::publish(std::optional<CalendarEvent> next, QList<CalendarEvent> sorted)
{
    // Readers woken by eventsChanged look at nextEvent_; in the other order they would show the
    // former event's title and time.
    nextEvent_ = std::move(next);
    events.set(std::move(sorted));
}

void CalendarViewModel::dismissEvent(const CalendarEvent& event)
{
    // The key stays in the set, so later fetches drop the occurrence as well. `event` is not read
    // after this line, so it may refer into the list that is replaced next.
    dismissedOccurrences_.insert(event.occurrenceKey());
    updateEvents(events.value(), scheduler_.wallNow());
}

bool CalendarViewModel::hasUpcomingEvent() const
{
    if (!nextEvent_) {
        return false;
    }
    const QDateTime now = scheduler_.wallNow();
    const qint64 untilStart = now.secsTo(nextEvent_->start);
    const qint64 untilEnd = now.secsTo(nextEvent_->end);
    // The start counts and the end does not: an event from 14:00 to 15:00 runs at 14:00:00 and no
    // longer at 15:00:00.
    if (untilStart <= 0 && untilEnd > 0) {
        return !isHiddenOngoingEvent(*nextEvent_, now);
    }
    // With the default 15 and a start at 14:00, 13:45:00 is within the notice (900 <= 900) and
    // 13:44:59 is not (901). A notice of 0 announces the event only once it runs.
    const qint64 noticeMinutes = defaults_.integerValue(noticeMinutesKey, 15);
    return untilStart > 0 && untilStart <= noticeMinutes * 60;
}

bool CalendarViewModel::nextEventHasMeetingLink() const
{
    // joinMeeting() asks this too, so it opens only a link the policy allows.
    return nextEvent_ && CalendarMeetingURLPolicy::allows(nextEvent_->url);
}

QString CalendarViewModel::formattedNextEventTime() const
{
    if (!nextEvent_) {
        return {};
    }
    // A missing or unknown stored value falls back to the exact time.
    const auto format = fromRawValue<CalendarTimeDisplayFormat>(defaults_.stringValue(timeDisplayFormatKey))
                            .value_or(CalendarTimeDisplayFormat::exact);
    return CalendarTimeText::format(format, nextEvent_->start, scheduler_.wallNow());
}

bool CalendarViewModel::isPrivacyModeEnabled() const
{
    return defaults_.boolValue(privacyKey, false);
}

QString CalendarViewModel::displayTitle(const CalendarEvent& event) const
{
    // Tested before the title, so an untitled event does not show as such while privacy is on.
    if (isPrivacyModeEnabled()) {
        return QStringLiteral("Calendar Event");
    }
    return event.title.isEmpty() ? QStringLiteral("Empty Title") : event.title;
}

std::optional<QString> CalendarViewModel::displayLocation(const CalendarEvent& event) const
{
    if (isPrivacyModeEnabled()) {
        return std::nullopt;
    }
    return event.location;
}

QString CalendarViewModel::nextEventTitle() const
{
    return nextEvent_ ? displayTitle(*nextEvent_) : QString();
}

QString CalendarViewModel::nextEventLocation() const
{
    return nextEvent_ ? displayLocation(*nextEvent_).value_or(QString()) : QString();
}

QString CalendarViewModel::nextEventTimeRange() const
{
    if (!nextEvent_) {
        return {};
    }
    // Only times are joined, so an event from 23:00 to 01:00 the next day shows no sign of the
    // date change.
    return CalendarTimeText::exact(nextEvent_->start) + QStringLiteral(" - ")
        + CalendarTimeText::exact(nextEvent_->end);
}

void CalendarViewModel::checkSoundAlert()
{
    // hasUpcomingEvent() is also true for a running event, so one first seen after its start still
    // sounds.
    if (!defaults_.boolValue(soundAlertKey, false) || !nextEvent_ || !hasUpcomingEvent()) {
        return;
    }
    const QString occurrence = nextEvent_->occurrenceKey();
    if (lastAlertedOccurrence_ == occurrence) {
        return;
    }
    // Marked only once the checks above pass: an event skipped because the sound was off can still
    // sound if the setting is turned on while it is due.
    lastAlertedOccurrence_ = occurrence;
    if (playAlertSound_) {
        playAlertSound_();
    }
}

void CalendarViewModel::dismissNextEvent()
{
    if (!nextEvent_) {
        return;
    }
    // Hidden first: the list published by the dismissal then shows the event
    // that follows, where one is due, instead of the hide taking it off too.
    const CalendarEvent dismissed = *nextEvent_;
    if (hideActivity) {
        hideActivity();
    }
    // The copy is passed because publish() replaces nextEvent_ during this call.
    dismissEvent(dismissed);
}

void CalendarViewModel::joinMeeting()
{
    if (!nextEventHasMeetingLink()) {
        return;
    }
    workspace_.openURL(nextEvent_->url);
    // The event is hidden but not dismissed, so it stays in the list and remains the next event.
    if (hideActivity) {
        hideActivity();
    }
}

void CalendarViewModel::openCalendarEvent()
{
    application_.open();
}

} // namespace larkspire
