/*
 * Runs the reminders feature with its real parts joined up: the app container and its module, the
 * QML page in a window, the due label, and the store listening to logind. In the container tests a
 * reminder travels from the store through the monitor to a recording candidate sink, and the Done
 * action travels back through the coordinator to delete it. Those tests run on real time and must
 * let the event loop turn, while the wake test holds the store's clock still. The data folder has
 * to be redirected before a store asks for its default path.
 */
#include "App/AppContainer.h"
#include "Core/Events/CandidateSink.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Features/Reminders/LocalReminderStore.h"
#include "Features/Reminders/ReminderDueLabel.h"
#include "Features/Reminders/RemindersFeatureModule.h"
#include "Features/Reminders/RemindersPanelModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveSystemWakeEvents.h"
#include "Platform/Linux/LogindWakeEvents.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/LogindSessionMock.h"
#include "Support/NotchViews.h"
#include "Support/PrivateSessionBus.h"
#include "Support/QuickItems.h"
#include "Support/RecordingCandidates.h"
#include "Support/TemporaryFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Reminders are kept in a data folder of the test's own.
class ScratchDataHome {
public:
    // The folder is a member, so it exists by the time its path goes into the environment.
    ScratchDataHome() { qputenv("XDG_DATA_HOME", folder.path().toUtf8()); }
    ~ScratchDataHome() { qunsetenv("XDG_DATA_HOME"); }
    QString remindersFile() const { return folder.file(QStringLiteral("Larkspire/Reminders.json")); }

    testing::TemporaryFolder folder;
};

// A list of one module, which lets the fixture take the front one. The wake factory ignores its
// argument and returns an inactive source, so these tests need no system bus. The list holds
// unique pointers, which cannot be copied out of a braced list, hence push_back.
FeatureModuleList remindersModules()
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<RemindersFeatureModule>(
        [](bool) -> std::unique_ptr<SystemWakeEvents> { return std::make_unique<InactiveSystemWakeEvents>(); }));
    return modules;
}

// Member order matters: the data home comes first, so the variable is set before the container
// builds its modules and unset after the container is gone. The defaults and the candidate sink
// outlive the container too.
class RemindersFeatureTest : public ::testing::Test {
protected:
    // Runs after the container is built but before a test starts monitoring, so suggestions go to
    // the recording sink.
    RemindersFeatureTest() { container.featureServices().candidates = &candidates; }
    RemindersFeatureModule& feature()
    {
        // The cast to a reference throws if the front module is of another type, which fails the
        // test instead of going on with a null pointer.
        return dynamic_cast<RemindersFeatureModule&>(*container.features().modules().front());
    }
    LocalReminderStore& store() { return *feature().store(); }
    QDateTime now() const { return QDateTime::currentDateTimeUtc(); }

    ScratchDataHome dataHome;
    testing::InMemoryUserDefaults defaults;
    testing::RecordingCandidates candidates;
    AppContainer container {defaults, true, std::nullopt, remindersModules()};
};

TEST_F(RemindersFeatureTest, ADueReminderBecomesTheSuggestionWhoseDoneActionDeletesIt)
{
    ASSERT_TRUE(container.features().problems().isEmpty());
    EXPECT_EQ(store().path(), dataHome.remindersFile());
    ASSERT_EQ(container.featureMonitors().size(), 1U);
    EXPECT_TRUE(container.featureMonitors().front().shouldRun());
    NotchEventCoordinator& coordinator = container.notchEventCoordinator();

    // Far enough ahead for the store to accept it, yet soon enough to fall due within the wait
    // below.
    ASSERT_TRUE(store().add(QStringLiteral("Stretch"), now().addMSecs(300), now()));
    container.featureMonitors().front().monitor->startMonitoring();
    // The timer fires from the event loop, which qWaitFor keeps running until a suggestion arrives
    // or 3 s have passed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !candidates.submitted.isEmpty(); }, 3000));
    const CandidateEvent& suggestion = candidates.submitted.front();
    EXPECT_EQ(suggestion.id, store().reminders().front().id);
    EXPECT_EQ(suggestion.module, ModuleID::reminders);
    EXPECT_EQ(suggestion.kind, EventKind::milestone);
    // The suggestion lapses five minutes after it was made.
    EXPECT_EQ(suggestion.createdAt.secsTo(*suggestion.expiresAt), 300);
    EXPECT_EQ(suggestion.deterministicPriority, 90);
    EXPECT_EQ(suggestion.overrideClass, OverrideClass::high);
    EXPECT_EQ(suggestion.title, QStringLiteral("Stretch"));
    EXPECT_EQ(suggestion.detail, QStringLiteral("Reminder due"));
    EXPECT_EQ(
        suggestion.action, (CandidateAction {QStringLiteral("complete_reminder"), QStringLiteral("Done"), false}));
    EXPECT_EQ(suggestion.contentHash, store().reminders().front().idString());

    // Stands for pressing Done. The coordinator has to find the reminder from the suggestion
    // alone, which carries its id.
    coordinator.handleCandidateAction(QStringLiteral("complete_reminder"), suggestion);
    EXPECT_TRUE(store().reminders().isEmpty());
    // Comparing with a one-element list also shows that the suggestions were withdrawn once and
    // not twice.
    EXPECT_EQ(candidates.removed, QList<ModuleID> {ModuleID::reminders});
    container.featureMonitors().front().monitor->stopMonitoring();
}

// Goes through the container's local data service instead of the store, so it also shows that the
// feature has hooked its clearing into that service.
TEST_F(RemindersFeatureTest, DeletingTheLocalDataRemovesTheFile)
{
    ASSERT_TRUE(store().add(QStringLiteral("Tea"), now().addSecs(60), now()));
    ASSERT_TRUE(QFile::exists(dataHome.remindersFile()));
    container.featureServices().localData.clearReminders();
    EXPECT_FALSE(QFile::exists(dataHome.remindersFile()));
    EXPECT_TRUE(store().reminders().isEmpty());
}

// Plays through the page as a user would: the empty state, a refused time, a refused title, two
// adds, and two completions with their animations. The steps build on one another, since the texts
// and rows left by one are the start of the next.
TEST_F(RemindersFeatureTest, ThePanelAddsReadsItsHintAndShowsTheRows)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    ASSERT_EQ(feature().homePage()->page, QStringLiteral("reminders"));
    QString error;
    const std::unique_ptr<QQuickItem> view
        = testing::createNotchView(engine, feature().homePage()->view(), {500, 160}, &error);
    ASSERT_NE(view, nullptr) << error.toStdString();
    // The list lays its rows out in a window's polish.
    QQuickWindow window;
    window.resize(500, 160);
    view->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Looks an item up anew on each call and gives null if there is none, which is why the lasting
    // ones are asserted below.
    const auto part = [&view](const char* name) { return testing::findItem(view.get(), QLatin1String(name)); };
    QQuickItem* title = part("reminderTitleField");
    QQuickItem* when = part("reminderWhenField");
    QQuickItem* addButton = part("reminderAddButton");
    QQuickItem* message = part("reminderMessage");
    ASSERT_TRUE(title && when && addButton && message);
    EXPECT_TRUE(part("reminderEmptyState")->isVisible());
    EXPECT_EQ(testing::shownLocalisationKeys(view.get()), QStringList());
    // The empty state stands at the foot of the page, 6 above its edge.
    QQuickItem* emptyContent = part("reminderEmptyStateContent");
    const auto emptyContentBottom
        = [&] { return emptyContent->mapToItem(view.get(), {0, emptyContent->height()}).y(); };
    // The position settles with the layout, so it is polled rather than read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return emptyContentBottom() == view->height() - 6; }, 3000))
        << emptyContentBottom();

    title->setProperty("text", QStringLiteral(" \t "));
    EXPECT_FALSE(addButton->property("enabled").toBool());
    // The button ignores spaces and tabs but lets a line break through. That gives a title the
    // page accepts and the store refuses, which the validation check below relies on.
    title->setProperty("text", QStringLiteral("\n"));
    EXPECT_TRUE(addButton->property("enabled").toBool());
    // Emits the signal directly, without a mouse. The time field is still empty, and the hint
    // appears although the title is no good either, so the time is looked at first.
    QMetaObject::invokeMethod(addButton, "clicked");
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("Try 25m, 1h 20m, or tomorrow 9am."));

    // The parser itself takes no leading in, so the page must strip it, whatever its case and the
    // spaces after it. The time is now good, and the refusal comes from the store, which trims the
    // title to nothing.
    when->setProperty("text", QStringLiteral("IN  25m"));
    QMetaObject::invokeMethod(addButton, "clicked");
    EXPECT_EQ(message->property("text").toString(), LocalReminderStore::validationMessage);
    EXPECT_EQ(when->property("text").toString(), QStringLiteral("IN  25m")) << "a refused add keeps the text";

    // Taken before the click, so the due time can only lie a little over 25 minutes, 1,500,000 ms,
    // after it; 2 s of slack cover a slow run.
    const QDateTime before = now();
    title->setProperty("text", QStringLiteral("Stretch"));
    QMetaObject::invokeMethod(addButton, "clicked");
    EXPECT_EQ(message->property("text").toString(), QString());
    EXPECT_EQ(title->property("text").toString(), QString());
    EXPECT_EQ(when->property("text").toString(), QString());
    ASSERT_EQ(store().reminders().size(), 1);
    EXPECT_NEAR(static_cast<double>(before.msecsTo(store().reminders().front().dueAt)), 1'500'000, 2000);
    // Due five minutes after Stretch, so it must take the second row.
    title->setProperty("text", QStringLiteral("Water"));
    when->setProperty("text", QStringLiteral("in 30m"));
    QMetaObject::invokeMethod(addButton, "clicked");
    ASSERT_EQ(store().reminders().size(), 2);
    const auto titleOf = [](QQuickItem* row) {
        return testing::findItem(row, QStringLiteral("reminderTitle"))->property("text").toString();
    };
    QList<QQuickItem*> rows;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Rows appear when the list is next laid out, so they are looked up again on each try.
            rows = testing::findItems(view.get(), QStringLiteral("reminderRow"));
            return rows.size() == 2;
        },
        3000));
    // Found items need not come in the order shown, so the title tells them apart. The list may
    // delete a row once it has faded, and a QPointer then turns null instead of dangling.
    QPointer<QQuickItem> stretch = titleOf(rows[0]) == QLatin1String("Stretch") ? rows[0] : rows[1];
    QPointer<QQuickItem> water = stretch == rows[0] ? rows[1] : rows[0];
    EXPECT_EQ(stretch->y(), 0);
    EXPECT_EQ(water->y(), 34);
    EXPECT_FALSE(part("reminderEmptyState")->isVisible());
    // The title and the due label stand the row's spacing, a spacer of at least 6 and the spacing again apart.
    const QQuickItem* shownTitle = testing::findItem(water, QStringLiteral("reminderTitle"));
    const QQuickItem* dueLabel = testing::findItem(water, QStringLiteral("reminderDueLabel"));
    EXPECT_EQ(dueLabel->x() - (shownTitle->x() + shownTitle->width()), 10 + 6 + 10);

    // A completed row fades out over 0.2 s while the next one moves up into its place.
    QElapsedTimer leaving;
    // Started before the click so that the whole fade is measured.
    leaving.start();
    QMetaObject::invokeMethod(testing::findItem(stretch, QStringLiteral("reminderCompleteButton")), "clicked");
    // The store drops the reminder at once; what goes on after that is just the row's animation.
    EXPECT_EQ(store().reminders().size(), 1);
    ASSERT_FALSE(stretch.isNull()) << "the row left without its animation";
    // The row may fade and be deleted between two polls, so null counts as gone and must be tested
    // before the row is used.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stretch.isNull() || stretch->opacity() < 0.9; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stretch.isNull() || !stretch->isVisible(); }, 3000));
    // Asks for less than the full 200 ms, which leaves room for animation ticks while still
    // catching a row that vanishes at once.
    EXPECT_GE(leaving.elapsed(), 150);
    // Water moves from 34 up to 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !water.isNull() && water->y() == 0; }, 3000));
    EXPECT_EQ(titleOf(water), QStringLiteral("Water")) << "the staying row is the same item";

    // The last one fades out too, as the empty state fades in.
    QMetaObject::invokeMethod(testing::findItem(water, QStringLiteral("reminderCompleteButton")), "clicked");
    EXPECT_TRUE(store().reminders().isEmpty());
    // Checked straight after the click, before the event loop runs, so a row that is dropped with
    // its reminder is caught.
    ASSERT_FALSE(water.isNull());
    EXPECT_TRUE(water->isVisible()) << "the last row left without its animation";
    QQuickItem* empty = part("reminderEmptyState");
    EXPECT_TRUE(QTest::qWaitFor([&] { return empty->isVisible() && empty->opacity() == 1; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return water.isNull() || !water->isVisible(); }, 3000));
    // The window is declared after the view and so is destroyed first. The view is taken out of it
    // beforehand, since the unique pointer still owns the view.
    view->setParentItem(nullptr);
}

// From Monday 2025-03-03 09:00: the time alone today, "Tomorrow " and the time, the weekday and the
// time up to five whole days ahead, else the month and day; the time always to the minute.
TEST(ReminderDueLabelTest, TheDayPartFollowsTheWholeDaysAheadAndTheTimeStopsAtTheMinute)
{
    const QTimeZone utc = QTimeZone::utc();
    const QDateTime now(QDate(2025, 3, 3), QTime(9, 0), utc);
    struct Case {
        QDateTime due;
        QLocale locale;
        const char* label;
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    // Saturday 08:59 is four whole days and 23:59 h ahead and still gets its weekday, while Sunday
    // 09:00 is exactly six days ahead and gets a date. Seconds are cut, not rounded: 14:05:59
    // stays 14:05. A time already past shows the bare time if it is today and the date if it is an
    // earlier day.
    const Case cases[] = {
        {QDateTime(QDate(2025, 3, 3), QTime(14, 5, 30), utc), QLocale::c(), "14:05"},
        {QDateTime(QDate(2025, 3, 3), QTime(8, 0), utc), QLocale::c(), "08:00"},
        {QDateTime(QDate(2025, 3, 3), QTime(14, 5, 30), utc), german, "14:05"},
        {QDateTime(QDate(2025, 3, 4), QTime(9, 30, 15), utc), QLocale::c(), "Tomorrow 09:30"},
        {QDateTime(QDate(2025, 3, 6), QTime(14, 5, 59), utc), QLocale::c(), "Thu 14:05"},
        {QDateTime(QDate(2025, 3, 8), QTime(8, 59), utc), QLocale::c(), "Sat 08:59"},
        {QDateTime(QDate(2025, 3, 9), QTime(9, 0), utc), QLocale::c(), "Mar 9"},
        {QDateTime(QDate(2025, 3, 13), QTime(9, 0), utc), QLocale::c(), "Mar 13"},
        {QDateTime(QDate(2025, 3, 1), QTime(9, 0), utc), QLocale::c(), "Mar 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReminderDueLabel::text(c.due, now, utc, c.locale), QString::fromLatin1(c.label))
            << c.due.toString(Qt::ISODate).toStdString();
    }
}

TEST(RemindersWakeTest, LogindsWakeSignalRunsTheDueCheckAndTheSameSignalFromAnotherPeerDoesNot)
{
    ScratchDataHome dataHome;
    testing::PrivateSessionBus systemBus;
    ASSERT_TRUE(systemBus.isRunning());
    testing::LogindSessionMock logind(systemBus.address(), QStringLiteral("c7"));
    ASSERT_TRUE(logind.isRunning());
    // A connection under its own name, apart from Qt's shared system bus connection.
    LogindWakeEvents wake(QDBusConnection::connectToBus(systemBus.address(), QStringLiteral("reminders-wake")));
    // Its time moves only when told to, so only a wake can run the check below.
    ManualScheduler clock;
    // Declared after the clock and the wake source, so it is destroyed before them.
    LocalReminderStore store(LocalReminderStore::defaultPath(), clock, wake);
    QStringList due;
    store.onDue = [&due](const LocalReminder& reminder) { due.append(reminder.title); };
    store.start();
    // Fell due an hour ago, while the computer slept.
    const QDateTime wall = clock.wallNow();
    // The store takes only times after the now it is given, so it is told that now is two hours
    // ago. By its own clock the reminder is then an hour late.
    ASSERT_TRUE(store.add(QStringLiteral("Tea"), wall.addSecs(-3600), wall.addSecs(-7200)));
    // The timer is armed, but the clock is never advanced, so it cannot fire.
    ASSERT_TRUE(store.hasTimer());

    // Same path, interface, member and value as a real wake, but sent from gdbus's own connection,
    // which does not own logind's name on the bus.
    const QStringList forgedSignal {QStringLiteral("emit"), QStringLiteral("--address"), systemBus.address(),
        QStringLiteral("--object-path"), QStringLiteral("/org/freedesktop/login1"), QStringLiteral("--signal"),
        QStringLiteral("org.freedesktop.login1.Manager.PrepareForSleep"), QStringLiteral("false")};
    QProcess forged;
    forged.start(QStringLiteral("gdbus"), forgedSignal);
    ASSERT_TRUE(forged.waitForFinished(5000));
    // Without this check, a signal that was never sent would look just like one that was ignored.
    ASSERT_EQ(forged.exitCode(), 0) << forged.readAllStandardError().toStdString();
    EXPECT_FALSE(QTest::qWaitFor([&due] { return !due.isEmpty(); }, 500)) << "only logind's signal counts";

    // PrepareForSleep carries true before sleep and false after waking.
    ASSERT_TRUE(logind.prepareForSleep(true));
    EXPECT_FALSE(QTest::qWaitFor([&due] { return !due.isEmpty(); }, 300)) << "going to sleep is no wake";
    ASSERT_TRUE(logind.prepareForSleep(false));
    EXPECT_TRUE(QTest::qWaitFor([&due] { return !due.isEmpty(); }, 3000));
    EXPECT_EQ(due, QStringList {"Tea"});

    store.stop();
    // Overdue again by the same trick, so a store still following wakes would deliver it and make
    // the list longer.
    ASSERT_TRUE(store.add(QStringLiteral("Walk"), wall.addSecs(-60), wall.addSecs(-120)));
    ASSERT_TRUE(logind.prepareForSleep(false));
    EXPECT_FALSE(QTest::qWaitFor([&due] { return due.size() > 1; }, 500)) << "a stopped store follows no wake";
}

} // namespace
} // namespace larkspire
