/*
 * Drives the calendar view model through fake time, storage, settings and openers, so a test can
 * place events around a chosen moment and check what the activity would show. Most tests put
 * events in the fake store, have the model re-read it, then query the model or count what reached
 * the fakes. The time text, the meeting link policy and the application lookup are also tested
 * directly. Where the lookup or a settings change may finish after the call returns, the test runs
 * the event loop until the result shows.
 */
#include "Features/Calendar/CalendarViewModel.h"
#include "Features/Calendar/CalendarApplication.h"
#include "Features/Calendar/CalendarMeetingURLPolicy.h"
#include "Features/Calendar/CalendarTimeText.h"
#include "Platform/InactiveDefaultApplications.h"

#include "FakeCalendarEventStore.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/RecordingOpeners.h"
#include "Support/SleepingClocks.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::makeEvent;

// Members are built in declaration order, and the order matters: the refresh timer comes from the
// clock, and the model takes the other members as its dependencies. The model therefore stays
// last, which also makes it the first to be destroyed.
class CalendarViewModelTest : public ::testing::Test {
protected:
    CalendarViewModelTest()
    {
        // Fifteen minutes is the window the tests count on: an event 300 or 600 seconds ahead
        // falls inside it, one 7200 seconds ahead does not.
        defaults.setValue(QStringLiteral("settings.calendar.noticeMinutes"), qint64(15));
        // Switching monitoring on does not query the store by itself; the first query comes with
        // show(), so tests can count queries from one.
        model.setMonitoringEnabled(true);
    }

    QDateTime now() const { return clock.wallNow(); }
    // Offsets count from the fake clock at the moment of the call, and negative ones lie in the
    // past. After an advance the same offset names a later time, so build the expected times
    // before moving the clock.
    QDateTime in(qint64 seconds) const { return now().addSecs(seconds); }
    // Replaces the whole store content and then has the model check its access again, which
    // fetches at once when monitoring is on. Each call adds one to store.queries, and settings
    // that affect the fetch must be set beforehand.
    void show(QList<CalendarEvent> events)
    {
        store.stored = std::move(events);
        model.refreshAuthorizationStatus();
    }
    QStringList shownIdentifiers() const
    {
        QStringList identifiers;
        for (const CalendarEvent& event : model.events.value()) {
            identifiers << event.identifier;
        }
        return identifiers;
    }

    testing::SleepingClocks clock;
    std::unique_ptr<SleepCountingTimer> refreshTimer = clock.makeTimer();
    testing::InMemoryUserDefaults defaults;
    testing::FakeCalendarEventStore store;
    InactiveDefaultApplications noDefaults;
    testing::RecordingApplicationActivator activator;
    testing::RecordingDesktopWorkspace workspace;
    CalendarApplication application {noDefaults, activator};
    int alerts = 0;
    CalendarViewModel model {CalendarViewModel::Dependencies {
        .store = store,
        .defaults = defaults,
        .scheduler = clock,
        .refreshTimer = *refreshTimer,
        .application = application,
        .workspace = workspace,
        .playAlertSound = [this] { ++alerts; },
    }};
};

TEST_F(CalendarViewModelTest, KeepsTheEventsWorthShowingSortedStablyWithTheNextOneFirst)
{
    // The all-day event spans the present moment, so only its all-day flag can keep it out of the
    // list. The store order is deliberately unsorted, with "later" first.
    CalendarEvent allDay = makeEvent(QStringLiteral("allDay"), in(-3600), in(20 * 3600));
    allDay.isAllDay = true;
    show({makeEvent(QStringLiteral("later"), in(7200), in(9000)), allDay,
        makeEvent(QStringLiteral("ended"), in(-7200), in(-60)), makeEvent(QStringLiteral("sameA"), in(600), in(900)),
        makeEvent(QStringLiteral("sameB"), in(600), in(1200))});

    // "sameA" and "sameB" both start in 600 seconds, so their order can only come from the store
    // order; an unstable sort could swap them.
    EXPECT_EQ(shownIdentifiers(), (QStringList {"sameA", "sameB", "later"}));
    ASSERT_TRUE(model.nextEvent());
    EXPECT_EQ(model.nextEvent()->identifier, QStringLiteral("sameA"));
    EXPECT_TRUE(store.isWatching);
}

TEST_F(CalendarViewModelTest, AnEventIsUpcomingWithinTheNoticeMinutesOrWhileItRuns)
{
    struct Case {
        qint64 noticeMinutes;
        qint64 startsIn;
        qint64 endsIn;
        bool isUpcoming;
    };
    // Fifteen minutes are 900 seconds: a start at 900 is still upcoming, one at 901 is not. With
    // zero notice only running events count, and an event that starts exactly now is already
    // running.
    const Case cases[] = {
        {15, 900, 1800, true},
        {15, 901, 1800, false},
        {15, -1, 600, true},
        {0, 60, 600, false},
        {0, 0, 600, true},
    };
    for (const Case& c : cases) {
        defaults.setValue(QStringLiteral("settings.calendar.noticeMinutes"), c.noticeMinutes);
        show({makeEvent(QStringLiteral("event"), in(c.startsIn), in(c.endsIn))});
        EXPECT_EQ(model.hasUpcomingEvent(), c.isUpcoming) << c.noticeMinutes << " " << c.startsIn;
    }
}

TEST_F(CalendarViewModelTest, ARunningEventLeavesAfterItsHideMinutesOnlyWhenSet)
{
    const QList<CalendarEvent> events {
        makeEvent(QStringLiteral("running"), in(-600), in(1800)), makeEvent(QStringLiteral("next"), in(300), in(900))};
    // "running" began 600 seconds ago, exactly the ten minutes set here, so reaching the limit is
    // enough to hide it.
    defaults.setValue(QStringLiteral("settings.calendar.ongoingEventHideMinutes"), qint64(10));
    show(events);
    EXPECT_EQ(shownIdentifiers(), QStringList {"next"});

    // Zero turns the hiding off rather than hiding at once; the running event returns and sorts
    // first by its earlier start.
    defaults.setValue(QStringLiteral("settings.calendar.ongoingEventHideMinutes"), qint64(0));
    show(events);
    EXPECT_EQ(shownIdentifiers(), (QStringList {"running", "next"}));
}

TEST_F(CalendarViewModelTest, FormatsTheTimeUntilTheStartRoundedUp)
{
    // Seconds round up to whole minutes before the split into hours: 3570 seconds are 59.5
    // minutes, become 60 and read "in 1h" with no zero minutes. A start that is now or past reads
    // "Now".
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{30, "in 1m"}, {3570, "in 1h"}, {3660, "in 1h 1m"}, {7200, "in 2h"}, {-30, "Now"}, {0, "Now"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarTimeText::relative(in(c.seconds), now()), QString::fromUtf8(c.text)) << c.seconds;
    }
    // An explicit locale keeps the twelve-hour check independent of the machine that runs the
    // test.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime start = in(300);
    EXPECT_EQ(CalendarTimeText::format(CalendarTimeDisplayFormat::both, start, now(), english),
        CalendarTimeText::exact(start, english) + QStringLiteral(" \u00B7 in 5m"));
    EXPECT_TRUE(CalendarTimeText::usesTwelveHourClock(english));
    EXPECT_FALSE(CalendarTimeText::usesTwelveHourClock(QLocale(QLocale::German, QLocale::Germany)));

    show({makeEvent(QStringLiteral("event"), start, in(900))});
    defaults.setValue(QStringLiteral("settings.calendar.timeDisplayFormat"), QStringLiteral("relative"));
    EXPECT_EQ(model.formattedNextEventTime(), QStringLiteral("in 5m"));
    // An unknown stored value falls back to the exact time. The format is picked up without
    // another show().
    defaults.setValue(QStringLiteral("settings.calendar.timeDisplayFormat"), QStringLiteral("sideways"));
    EXPECT_EQ(model.formattedNextEventTime(), CalendarTimeText::exact(start));
}

TEST_F(CalendarViewModelTest, DismissingHidesOnlyThatOccurrenceOfARepeatingEvent)
{
    // Both occurrences carry the same identifier and start a day apart, so a dismissal remembered
    // by identifier alone would remove the two of them.
    show({makeEvent(QStringLiteral("standup"), in(300), in(900)),
        makeEvent(QStringLiteral("standup"), in(86400 + 300), in(86400 + 900))});
    model.dismissNextEvent();
    ASSERT_EQ(model.events.value().size(), 1);
    EXPECT_EQ(model.nextEvent()->start, in(86400 + 300));

    // The next query keeps the dismissed occurrence out.
    model.fetchUpcomingEvents();
    EXPECT_EQ(model.events.value().size(), 1);
}

TEST_F(CalendarViewModelTest, TheAlertSoundsOncePerOccurrence)
{
    defaults.setValue(QStringLiteral("settings.calendar.soundAlert"), true);
    // Both occurrences lie within the 900 seconds of notice, yet only the next one sounds, giving
    // one alert and not two.
    show({makeEvent(QStringLiteral("standup"), in(300), in(900)),
        makeEvent(QStringLiteral("standup"), in(600), in(1200))});
    EXPECT_EQ(alerts, 1);
    // The timed refresh fetches the same next occurrence again; the query count proves that it
    // ran, and the alert count that it stayed silent.
    clock.advance(CalendarViewModel::refreshInterval);
    EXPECT_EQ(store.queries, 2);
    EXPECT_EQ(alerts, 1);

    // A dismissal alone plays nothing; the next fetch alerts the other occurrence.
    model.dismissNextEvent();
    EXPECT_EQ(alerts, 1);
    model.fetchUpcomingEvents();
    EXPECT_EQ(alerts, 2);
}

TEST_F(CalendarViewModelTest, PrivacyHidesTitlesAndLocations)
{
    CalendarEvent event = makeEvent(QStringLiteral("event"), in(300), in(900), QStringLiteral("Review"));
    event.location = QStringLiteral("Room 4");
    EXPECT_EQ(model.displayTitle(event), QStringLiteral("Review"));
    EXPECT_EQ(model.displayLocation(event), QStringLiteral("Room 4"));
    // The same event value is passed before and after, so privacy is applied when the text is
    // asked for and not when events are fetched.
    defaults.setValue(QStringLiteral("settings.calendar.privacy"), true);
    EXPECT_EQ(model.displayTitle(event), QStringLiteral("Calendar Event"));
    EXPECT_EQ(model.displayLocation(event), std::nullopt);
    defaults.setValue(QStringLiteral("settings.calendar.privacy"), false);
    // An untitled event has its own placeholder, distinct from the privacy one, and it shows only
    // while privacy is off.
    event.title.clear();
    EXPECT_EQ(model.displayTitle(event), QStringLiteral("Empty Title"));
}

TEST_F(CalendarViewModelTest, OnlyHttpsLinksToTheFourMeetingServicesAreMeetingLinks)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://zoom.us/j/1", true},
        {"https://us02web.zoom.us/j/1", true},
        {"HTTPS://Meet.Google.com/abc", true},
        {"https://teams.microsoft.com/l/meetup", true},
        {"https://acme.webex.com/meet", true},
        {"http://zoom.us/j/1", false},
        {"javascript:alert(1)//zoom.us", false},
        {"https://zoom.us@evil.example/j/1", false},
        {"https://notzoom.us/j/1", false},
        {"https:///path", false},
        {"mailto:someone@zoom.us", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarMeetingURLPolicy::allows(QUrl(QString::fromUtf8(c.url))), c.allowed) << c.url;
    }
}

TEST_F(CalendarViewModelTest, JoiningOpensTheMeetingLinkAndOpeningFallsBackToGnomeCalendar)
{
    CalendarEvent event = makeEvent(QStringLiteral("event"), in(300), in(900));
    event.url = QUrl(QStringLiteral("https://meet.google.com/abc"));
    show({event});
    int hides = 0;
    model.hideActivity = [&hides] { ++hides; };
    ASSERT_TRUE(model.nextEventHasMeetingLink());
    model.joinMeeting();
    EXPECT_EQ(workspace.opened, QList<QUrl> {event.url});
    EXPECT_EQ(hides, 1);

    model.openCalendarEvent();
    // The application lookup finishes after the call, so the event loop must run before the
    // activator sees the fallback.
    EXPECT_TRUE(QTest::qWaitFor([this] { return activator.opened == QStringList {"org.gnome.Calendar"}; }));
}

// The desktop's default can take seconds to tell (a shell script on some
// desktops): a click on the activity must not hold the notch meanwhile.
class SlowCalendarDefault final : public DefaultApplications {
public:
    QString defaultApplication(const QString&) override
    {
        // Blocks until the test releases the semaphore, which starts empty. The ten-second limit
        // lets a lookup made on the calling thread return in the end, so the test fails its
        // one-second check instead of hanging.
        answer.tryAcquire(1, 10000);
        return QStringLiteral("org.example.Calendar");
    }
    QSemaphore answer;
};

TEST_F(CalendarViewModelTest, OpeningTheCalendarDoesNotWaitForTheDesktopsDefault)
{
    // Declared before the application that uses it, so that it is destroyed after it.
    SlowCalendarDefault slow;
    CalendarApplication waiting(slow, activator);
    QElapsedTimer clicked;
    clicked.start();
    waiting.open();
    EXPECT_LT(clicked.elapsed(), 1000);
    // Nothing may open before the answer is released; the click is remembered and carried out once
    // the identifier is known.
    EXPECT_TRUE(activator.opened.isEmpty());
    slow.answer.release();
    EXPECT_TRUE(QTest::qWaitFor([this] { return activator.opened == QStringList {"org.example.Calendar"}; }));
    EXPECT_EQ(waiting.applicationId(), QStringLiteral("org.example.Calendar"));
}

class CountingCalendarDefault final : public DefaultApplications {
public:
    QString defaultApplication(const QString&) override
    {
        asked.fetchAndAddRelaxed(1);
        return QStringLiteral("org.example.Calendar");
    }
    // Atomic because the lookup may run on another thread than the test that reads the count;
    // relaxed order is enough, as no other data depends on it.
    QAtomicInt asked;
};

// The desktop's answer starts a dozen processes: start-up does not ask, the first read of the calendars does.
TEST_F(CalendarViewModelTest, TheDesktopIsAskedForTheCalendarApplicationOnceTheCalendarsAreFirstRead)
{
    CountingCalendarDefault desktop;
    CalendarApplication asking(desktop, activator);
    int resolutions = 0;
    QObject::connect(&asking, &CalendarApplication::resolved, [&resolutions] { ++resolutions; });
    CalendarViewModel reading {CalendarViewModel::Dependencies {
        .store = store,
        .defaults = defaults,
        .scheduler = clock,
        .refreshTimer = *refreshTimer,
        .application = asking,
        .workspace = workspace,
        .playAlertSound = [] { },
    }};
    // Gives work queued during construction its chance to run, so a zero count means no lookup was
    // started, not that one is still pending.
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.asked.loadRelaxed(), 0);

    reading.setMonitoringEnabled(true);
    store.stored = {makeEvent(QStringLiteral("standup"), in(600), in(900))};
    reading.refreshAuthorizationStatus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return resolutions == 1; }));
    EXPECT_EQ(asking.applicationId(), QStringLiteral("org.example.Calendar"));
    // Neither a second fetch nor opening the calendar asks again: the resolved identifier is
    // reused, and the application therefore opens without waiting on the event loop.
    reading.fetchUpcomingEvents();
    asking.open();
    EXPECT_EQ(desktop.asked.loadRelaxed(), 1);
    EXPECT_EQ(activator.opened, QStringList {"org.example.Calendar"});
}

// The minute's refresh counts the time asleep: the list is read again at the wake.
TEST_F(CalendarViewModelTest, TheUpcomingEventsAreReadAgainAtTheWakeAfterASleep)
{
    // Two hours ahead, so the event has still not begun after the hour asleep.
    show({makeEvent(QStringLiteral("standup"), in(7200), in(9000))});
    EXPECT_EQ(store.queries, 1);
    clock.advance(CalendarViewModel::refreshInterval / 2);
    clock.sleep(3600);
    EXPECT_EQ(store.queries, 2) << "read at the wake, not a minute of wakefulness later";
    // A full interval after the wake brings exactly one more query.
    clock.advance(CalendarViewModel::refreshInterval);
    EXPECT_EQ(store.queries, 3);
}

TEST_F(CalendarViewModelTest, WithoutAccessOrMonitoringItStaysIdle)
{
    show({makeEvent(QStringLiteral("event"), in(300), in(900))});
    ASSERT_TRUE(model.hasNextEvent());

    model.setMonitoringEnabled(false);
    model.refreshAuthorizationStatus();
    EXPECT_FALSE(model.hasNextEvent());
    EXPECT_FALSE(model.isAutoRefreshing());
    EXPECT_FALSE(store.isWatching);
    // Two intervals pass and the count stays at the single query made by show(), so the timer
    // really stopped.
    clock.advance(CalendarViewModel::refreshInterval * 2);
    EXPECT_EQ(store.queries, 1);

    model.setMonitoringEnabled(true);
    store.isAccessible = false;
    model.refreshAuthorizationStatus();
    EXPECT_FALSE(model.hasFullAccess());
    EXPECT_FALSE(model.hasNextEvent());

    // A store that learns of its access later says so by its change handler.
    store.isAccessible = true;
    // The handler alone must check access again, fetch and resume watching; no
    // refreshAuthorizationStatus() call follows.
    store.changed();
    EXPECT_TRUE(model.hasFullAccess());
    EXPECT_TRUE(model.hasNextEvent());
    EXPECT_TRUE(store.isWatching);
}

TEST_F(CalendarViewModelTest, ACalendarOrSettingsChangeQueriesAgain)
{
    show({});
    EXPECT_FALSE(model.hasNextEvent());
    store.stored = {makeEvent(QStringLiteral("event"), in(300), in(900))};
    store.change();
    EXPECT_TRUE(model.hasNextEvent());

    const int queries = store.queries;
    defaults.setValue(QStringLiteral("settings.calendar.privacy"), true);
    // The settings change may be handled later through the event loop, so the test waits, and it
    // asks only for more queries than before, not for an exact number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.queries > queries; }));
}

} // namespace
} // namespace larkspire
