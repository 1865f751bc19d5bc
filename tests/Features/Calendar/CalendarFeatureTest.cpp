/*
 * Runs the calendar feature in a whole application container that holds no other module, on a fake
 * event store, fake active application and fake activator. Events placed in the store are read by
 * the view model, which decides on a next event; that decision shows as a live activity in the
 * notch and as a suggestion in the recorded candidates. The notch handles its commands in a queue,
 * so the tests wait with qWaitFor before they judge it. Other tests build the QML views and the
 * settings page in a real engine and measure their items.
 */
#include "App/AppContainer.h"
#include "App/FeatureMonitoringReconciler.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Features/Calendar/CalendarFeatureModule.h"
#include "Features/Calendar/CalendarNotchContent.h"
#include "Features/Calendar/CalendarSettingsStore.h"
#include "Features/Calendar/CalendarTimeText.h"
#include "Features/Calendar/CalendarViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveWorkspaceContextMonitor.h"

#include "FakeCalendarEventStore.h"
#include "Support/ContainerMonitoringReconciler.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/NotchViews.h"
#include "Support/QmlWarningFailures.h"
#include "Support/QuickItems.h"
#include "Support/RecordingCandidates.h"
#include "Support/RecordingOpeners.h"
#include "Support/TemporaryFolder.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::makeEvent;

// An active application the test names.
class NamedActiveApplication final : public ActiveApplicationSource {
public:
    // An empty id means that no application is active.
    std::optional<ActiveApplication> activeApplication() override
    {
        if (id.isEmpty()) {
            return std::nullopt;
        }
        ActiveApplication active;
        active.applicationId = id;
        return active;
    }
    bool activate(quint32) override { return false; }

    // Read anew at each question. Setting it sends no signal, so a test must also emit a change or
    // ask for a fetch.
    QString id;
};

// Makes a module list with the calendar alone. The pointers are passed by reference because the
// module's factory fills them when it runs, and the factory keeps those references, so the
// variables have to outlive the modules.
FeatureModuleList calendarOnly(testing::FakeCalendarEventStore*& store, NamedActiveApplication*& active,
    testing::RecordingApplicationActivator*& activator, WorkspaceContextMonitor*& frontmost)
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<CalendarFeatureModule>([&store, &active, &activator, &frontmost](bool) {
        CalendarPlatform platform;
        auto fakeStore = std::make_unique<testing::FakeCalendarEventStore>();
        // Taken before the move, which leaves the unique pointer empty; the platform owns the fake
        // from then on.
        store = fakeStore.get();
        platform.store = std::move(fakeStore);
        auto fakeActive = std::make_unique<NamedActiveApplication>();
        active = fakeActive.get();
        platform.activeApplications = std::move(fakeActive);
        auto fakeActivator = std::make_unique<testing::RecordingApplicationActivator>();
        activator = fakeActivator.get();
        platform.activator = std::move(fakeActivator);
        // Reports only what the test emits.
        auto changes = std::make_unique<InactiveWorkspaceContextMonitor>();
        frontmost = changes.get();
        platform.frontmostChanges = std::move(changes);
        return platform;
    }));
    return modules;
}

// The container is declared last because its initialiser uses the members above it. For the same
// reason it is destroyed first, while the defaults, the folder and the candidates still exist.
class CalendarFeatureTest : public ::testing::Test {
protected:
    // Set before a test asks for the coordinator, so that suggestions and removals arrive in the
    // recording from the start.
    CalendarFeatureTest() { container.featureServices().candidates = &candidates; }

    CalendarFeatureModule& calendar()
    {
        // The calendar is the only module, so it is at the front. The cast to a reference throws
        // if the module is of another type.
        return dynamic_cast<CalendarFeatureModule&>(*container.features().modules().front());
    }
    CalendarViewModel& model() { return *calendar().viewModel(); }
    // Gives nullopt when the notch shows no live activity, which lets a test ask in one expression
    // whether there is one and which it is.
    std::optional<QString> liveActivityID()
    {
        const NotchContentPointer& content = container.notchViewModel().notchModel().liveActivityContent;
        return content ? std::optional(content->id()) : std::nullopt;
    }
    // The order counts: the coordinator is created first so that it hears the first event, and the
    // events are stored before monitoring starts so that the first read finds them. A second call
    // in the same test replaces the stored events.
    void startWith(QList<CalendarEvent> events)
    {
        container.notchEventCoordinator();
        store->stored = std::move(events);
        model().setMonitoringEnabled(true);
        model().refreshAuthorizationStatus();
    }
    // Counts from the real time of the call, in UTC; a negative number gives a moment in the past.
    QDateTime in(qint64 seconds) const { return QDateTime::currentDateTimeUtc().addSecs(seconds); }

    testing::InMemoryUserDefaults defaults;
    testing::TemporaryFolder folder;
    testing::FakeCalendarEventStore* store = nullptr;
    NamedActiveApplication* active = nullptr;
    testing::RecordingApplicationActivator* activator = nullptr;
    WorkspaceContextMonitor* frontmost = nullptr;
    testing::RecordingCandidates candidates;
    AppContainer container {defaults, true, folder.file(QStringLiteral("history.sqlite")),
        calendarOnly(store, active, activator, frontmost)};
};

TEST_F(CalendarFeatureTest, ItsSettingsStartAtTheirDefaultsAndResetToThem)
{
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    CalendarSettingsStore& settings = *calendar().settings();
    EXPECT_TRUE(settings.isCalendarLiveActivityEnabled.value());
    EXPECT_EQ(settings.noticeMinutes.value(), 15);
    EXPECT_EQ(settings.timeDisplayFormat.value(), CalendarTimeDisplayFormat::exact);
    EXPECT_EQ(settings.ongoingEventHideMinutes.value(), 0);
    EXPECT_FALSE(settings.isPrivacyModeEnabled.value() || settings.isSoundAlertEnabled.value()
        || settings.isPermissionPending.value());

    // Written straight to the defaults, past the settings object, which has to pick the change up.
    defaults.setValue(QStringLiteral("settings.calendar.timeDisplayFormat"), QStringLiteral("relative"));
    EXPECT_EQ(settings.timeDisplayFormat.value(), CalendarTimeDisplayFormat::relative);
    // A number is not one of the format's texts, so the setting reads as its default, exact.
    defaults.setValue(QStringLiteral("settings.calendar.timeDisplayFormat"), qint64(3));
    EXPECT_EQ(settings.timeDisplayFormat.value(), CalendarTimeDisplayFormat::exact);
    settings.timeDisplayFormat.set(CalendarTimeDisplayFormat::both);
    EXPECT_EQ(defaults.value(QStringLiteral("settings.calendar.timeDisplayFormat")), QVariant(QStringLiteral("both")));

    // Moved away from the default of 15 so that the reset has something to undo; the time format
    // still stands at "both" from above.
    settings.noticeMinutes.set(60);
    settings.isPrivacyModeEnabled.set(true);
    container.settingsViewModel().reset(SettingsViewModel::ResetGroup::calendar);
    EXPECT_EQ(settings.noticeMinutes.value(), 15);
    EXPECT_FALSE(settings.isPrivacyModeEnabled.value());
    EXPECT_EQ(settings.timeDisplayFormat.value(), CalendarTimeDisplayFormat::exact);
}

TEST_F(CalendarFeatureTest, AnUpcomingEventShowsInTheNotchWithASuggestionAndLeavesWhenDismissed)
{
    // Starts in 600 seconds, which is 10 minutes and within the default notice of 15. The other
    // event is three hours away and outside it.
    CalendarEvent event = makeEvent(QStringLiteral("review"), in(600), in(1800), QStringLiteral("Review"));
    event.url = QUrl(QStringLiteral("https://zoom.us/j/1"));
    startWith({event, makeEvent(QStringLiteral("later"), in(3 * 3600), in(4 * 3600))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));
    const NotchContentPointer shown = container.notchViewModel().notchModel().liveActivityContent;
    EXPECT_EQ(shown->priority(), 8);
    EXPECT_TRUE(shown->isExpandable() && shown->expandsOnTap());
    // For this event with a meeting link the open notch measures 450 by 128.
    EXPECT_EQ(shown->expandedSize(190, 38), QSizeF(190 + 260, 38 + 90));

    ASSERT_FALSE(candidates.submitted.isEmpty());
    // A reference into the recorded list, good until a further suggestion makes the list grow.
    const CandidateEvent& suggestion = candidates.submitted.back();
    EXPECT_EQ(suggestion.module, ModuleID::calendar);
    EXPECT_EQ(suggestion.deterministicPriority, 62);
    EXPECT_EQ(suggestion.overrideClass, OverrideClass::medium);
    EXPECT_EQ(suggestion.title, QStringLiteral("Review"));
    EXPECT_EQ(suggestion.contentHash, QStringLiteral("calendar.review"));
    // Passes the action in by hand, as if it had been chosen on the suggestion, and expects the
    // calendar application to be opened.
    container.notchEventCoordinator().handleCandidateAction(CalendarFeatureModule::openCalendarAction, suggestion);
    EXPECT_EQ(activator->opened, QStringList {"org.gnome.Calendar"});

    model().dismissNextEvent();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !liveActivityID(); }));
    // The model already names the event three hours ahead, but that one is beyond the notice, so
    // the notch stays empty.
    EXPECT_EQ(model().nextEvent()->identifier, QStringLiteral("later"));
    EXPECT_EQ(candidates.removed.back(), ModuleID::calendar);
}

TEST_F(CalendarFeatureTest, TheSwitchAndTheActiveCalendarApplicationHideTheActivity)
{
    startWith({makeEvent(QStringLiteral("review"), in(300), in(1800))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));

    // Without this setting the active application has no influence on the activity.
    container.settingsViewModel().application().isCloseAtFocusLiveActivityEnabled.set(true);
    active->id = QStringLiteral("org.gnome.Calendar");
    // Setting the id announces nothing, so a fetch makes the model look at the active application
    // again.
    model().fetchUpcomingEvents();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !liveActivityID(); }));
    // Any application other than the calendar serves here; the activity has to come back.
    active->id = QStringLiteral("org.gnome.Nautilus");
    model().fetchUpcomingEvents();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));

    calendar().settings()->isCalendarLiveActivityEnabled.set(false);
    model().fetchUpcomingEvents();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !liveActivityID(); }));
}

TEST_F(CalendarFeatureTest, CloseAtFocusFollowsTheFrontmostApplicationAsItChanges)
{
    startWith({makeEvent(QStringLiteral("review"), in(300), in(1800))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));
    // Lets the wait below notice that the setting has caused a read of its own.
    const int before = store->queries;
    container.settingsViewModel().application().isCloseAtFocusLiveActivityEnabled.set(true);
    // The setting's own re-read comes first, on the next turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->queries > before; }));
    // Counted again after that read, because otherwise it would be mistaken for one caused by the
    // change of application.
    const int queries = store->queries;

    active->id = QStringLiteral("org.gnome.Calendar");
    // The monitor in this fixture reports nothing by itself, so the test emits the signal after
    // changing the id.
    Q_EMIT frontmost->activeApplicationChanged();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !liveActivityID(); }));
    active->id = QStringLiteral("org.gnome.Nautilus");
    Q_EMIT frontmost->activeApplicationChanged();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));
    EXPECT_EQ(store->queries, queries) << "judged without reading the calendars again";

    // With the setting off, the same change of application must leave the activity in place.
    container.settingsViewModel().application().isCloseAtFocusLiveActivityEnabled.set(false);
    active->id = QStringLiteral("org.gnome.Calendar");
    Q_EMIT frontmost->activeApplicationChanged();
    // The change is judged as it comes: a hide would be in the notch's queue by now.
    const NotchEngine& engine = container.notchViewModel().engine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    EXPECT_EQ(liveActivityID(), CalendarNotchContent::contentID());
}

TEST_F(CalendarFeatureTest, TheCompactWidthFollowsTheTimeFormatAndTheClock)
{
    startWith({});
    CalendarNotchContent content(model(), defaults);
    // The expected width depends on the machine's clock style, so the test asks the same function
    // as the code: 190 + 145 = 335 for twelve hours, or 190 + 110 = 300 for twenty-four.
    const bool twelveHour = CalendarTimeText::usesTwelveHourClock();
    EXPECT_EQ(content.size(190, 38).width(), 190 + (twelveHour ? 145 : 110));
    EXPECT_EQ(content.dynamicIslandSize(190, 38).width(), 190 + (twelveHour ? 90 : 60));
    defaults.setValue(QStringLiteral("settings.calendar.timeDisplayFormat"), QStringLiteral("relative"));
    // Relative text needs the same room with either clock: 190 + 100 = 290, and 190 + 50 = 240 in
    // the dynamic island. The content object is not rebuilt, so its size has to follow the stored
    // format.
    EXPECT_EQ(content.size(190, 38).width(), 290);
    EXPECT_EQ(content.dynamicIslandSize(190, 38).width(), 240);
    // With no event stored the open notch is 320 wide, against the 450 expected above for an event
    // with a link.
    EXPECT_EQ(content.expandedSize(190, 38), QSizeF(320, 128));
    EXPECT_EQ(content.expandedDynamicIslandSize(190, 38), QSizeF(390, 118));
    EXPECT_EQ(content.expandedCornerRadius(10).top, 24);
    // The stored override replaces the usual priority of 8, again without a new content object.
    defaults.setValue(
        QStringLiteral("settings.notch.priorityOverrides"), QVariantMap {{QStringLiteral("calendar"), 3}});
    EXPECT_EQ(content.priority(), 3);
}

TEST_F(CalendarFeatureTest, ItsViewsShowTheEventAsPlainTextWithoutWarnings)
{
    // The markup in the title would show as bold text if a view treated it as rich text.
    CalendarEvent event = makeEvent(QStringLiteral("html"), in(300), in(1800), QStringLiteral("<b>Bold</b>"));
    startWith({event});
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    // Connected before the first component is made, so warnings raised while the views and the
    // page are created are all collected for the check at the end.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    CalendarNotchContent content(model(), defaults);
    // The compact and the open view share one loop. An item is checked only where the view has it.
    for (const NotchViewDescription& view : {content.makeView(), content.makeExpandedView()}) {
        QQmlComponent component(&engine, view.component);
        std::unique_ptr<QObject> item(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(view.model.data())}}));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        if (auto* time = item->findChild<QObject*>(QStringLiteral("calendarTime"))) {
            EXPECT_EQ(time->property("text").toString(), model().formattedNextEventTime());
        }
        if (auto* title = item->findChild<QObject*>(QStringLiteral("calendarTitle"))) {
            EXPECT_EQ(title->property("text").toString(), QStringLiteral("<b>Bold</b>"));
            auto* shown = title->findChild<QObject*>(QStringLiteral("marqueeFirst"));
            ASSERT_NE(shown, nullptr);
            // Equal text is not proof enough, because the tags would be in the property either
            // way; the format decides whether they are drawn as characters.
            EXPECT_EQ(shown->property("textFormat").toInt(), 0); // Text.PlainText
            // The event has no link, so the button exists but is hidden.
            EXPECT_FALSE(item->findChild<QObject*>(QStringLiteral("calendarJoinButton"))->property("visible").toBool());
        }
    }
    const FeatureSettingsPage page = *calendar().settingsPage();
    // Made in the same engine, so the page's warnings end up in the same list.
    QQmlComponent pageComponent(&engine, page.page);
    std::unique_ptr<QObject> pageItem(pageComponent.createWithInitialProperties(page.properties()));
    ASSERT_NE(pageItem, nullptr) << pageComponent.errorString().toStdString();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

TEST_F(CalendarFeatureTest, DismissingOneRunningEventShowsTheOtherThatRuns)
{
    // Both events are running; the one that began 600 seconds ago is expected before the one that
    // began 300 seconds ago.
    startWith({makeEvent(QStringLiteral("first"), in(-600), in(1800), QStringLiteral("First")),
        makeEvent(QStringLiteral("second"), in(-300), in(2400), QStringLiteral("Second"))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));
    ASSERT_EQ(model().nextEventTitle(), QStringLiteral("First"));

    model().dismissNextEvent();
    const NotchEngine& engine = container.notchViewModel().engine();
    // The activity has the same id before and after, so waiting for the id would succeed at once.
    // An empty queue and an idle engine show that a hide, if there were one, has been carried out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    EXPECT_EQ(model().nextEventTitle(), QStringLiteral("Second"));
    EXPECT_EQ(liveActivityID(), CalendarNotchContent::contentID()) << "the event that still runs stays in the notch";
}

TEST_F(CalendarFeatureTest, JoinMeetingShowsWholeInTheOpenNotchBeforeAndAfterTheStart)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    // With 300 the event begins in 5 minutes and ends in 35; with -300 it began 5 minutes ago and
    // ends in 25. The button has to fit in both states.
    for (const qint64 startsIn : {qint64(300), qint64(-300)}) {
        SCOPED_TRACE(startsIn);
        // The long title and the long location compete with the button for the width.
        CalendarEvent event = makeEvent(QStringLiteral("standup"), in(startsIn), in(startsIn + 1800),
            QStringLiteral("Weekly product planning with the design team"));
        event.url = QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"));
        event.location = QStringLiteral("Conference room on the third floor, east wing");
        startWith({event});
        ASSERT_TRUE(model().nextEventHasMeetingLink());
        CalendarNotchContent content(model(), defaults);
        QQuickWindow window;
        QString error;
        // The notch of a screen without one of its own.
        std::unique_ptr<QQuickItem> view
            = testing::createNotchView(engine, content.makeExpandedView(), content.expandedSize(190, 38), &error);
        ASSERT_NE(view, nullptr) << error.toStdString();
        // Sets the visual parent only; the unique pointer still owns the view and, declared after
        // the window, destroys it first.
        view->setParentItem(window.contentItem());
        window.resize(view->size().toSize());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QQuickItem* join = testing::findItem(view.get(), QStringLiteral("calendarJoinButton"));
        ASSERT_NE(join, nullptr);
        // The button gets its width from the layout, so measuring waits until it is visible and
        // wider than zero.
        ASSERT_TRUE(QTest::qWaitFor([&] { return join->isVisible() && join->width() > 0; }));
        // Converted to the view's coordinates, since an item's own position is relative to its
        // parent and could not be compared with the view's edges.
        const QRectF joinArea = join->mapRectToItem(view.get(), QRectF(0, 0, join->width(), join->height()));
        EXPECT_GE(joinArea.left(), 45);
        // With a view 450 wide the button has to end at 410 or before; the extra 0.5 allows for
        // rounding in the layout.
        EXPECT_LE(joinArea.right(), view->width() - 40 + 0.5) << "the button ends inside the trailing padding";
        QQuickItem* text = testing::findItem(join, QStringLiteral("calendarJoinText"));
        ASSERT_NE(text, nullptr);
        // The implicit width is what the text needs on its own. A smaller actual width would mean
        // that the label is shortened or wrapped.
        EXPECT_GE(text->width() + 0.5, text->implicitWidth()) << "\"Join Meeting\" at its full width";
        QQuickItem* title = testing::findItem(view.get(), QStringLiteral("calendarTitle"));
        const QRectF titleArea = title->mapRectToItem(view.get(), QRectF(0, 0, title->width(), title->height()));
        EXPECT_LE(titleArea.right(), joinArea.left()) << "the title scrolls in the room the buttons leave";
        EXPECT_LE(title->width(), 200);
    }
}

// The compact time sits in its half of the width the activity adds beside the
// housing, inside the view's inset, whatever the time display format.
TEST_F(CalendarFeatureTest, TheCompactTimeFitsBesideTheHousing)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    // Local time is used here because the minute of the displayed clock is set next; the event
    // itself is stored in UTC.
    const QDateTime start = QDateTime::currentDateTime().addSecs(11 * 3600);
    // Fixes the minute at 48 to give a wide text. At 09:10 the start is first 20:10 and then
    // 20:48. The event lies between about 10 hours 48 and 11 hours 48 ahead, so a remaining time
    // always has two digits for the hours.
    const QDateTime wideStart(start.date(), QTime(start.time().hour(), 48));
    for (const char* format : {"exact", "relative", "both"}) {
        SCOPED_TRACE(format);
        defaults.setValue(QStringLiteral("settings.calendar.timeDisplayFormat"), QString::fromLatin1(format));
        startWith({makeEvent(
            QStringLiteral("late"), wideStart.toUTC(), wideStart.toUTC().addSecs(1800), QStringLiteral("Review"))});
        // The event is far outside the notice, so the notch itself would not show it; the model
        // still has it as the next event, and the content is built directly.
        ASSERT_TRUE(model().hasNextEvent());
        CalendarNotchContent content(model(), defaults);
        const double housing = 190;
        QQuickWindow window;
        QString error;
        std::unique_ptr<QQuickItem> view
            = testing::createNotchView(engine, content.makeView(), content.size(housing, 38), &error);
        ASSERT_NE(view, nullptr) << error.toStdString();
        view->setParentItem(window.contentItem());
        window.resize(view->size().toSize());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QQuickItem* time = testing::findItem(view.get(), QStringLiteral("calendarTime"));
        ASSERT_NE(time, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return time->isVisible() && !time->property("text").toString().isEmpty(); }));
        const QRectF area = time->mapRectToItem(view.get(), QRectF(0, 0, time->width(), time->height()));
        EXPECT_LE(area.right(), view->width() - 14 + 0.5);
        // The item may be wider than its text, so the left edge of the drawn text is the item's
        // right edge less the width of the content.
        const auto drawnLeft = [&] { return area.right() - time->property("contentWidth").toDouble(); };
        // The housing is centred, so its right edge is at half the sum of both widths. For a view
        // 300 wide that is (300 + 190) / 2 = 245, and the text has to begin there or further
        // right. The content width is read again at each try because the text may still be
        // settling.
        EXPECT_TRUE(QTest::qWaitFor([&] { return drawnLeft() + 0.5 >= (view->width() + housing) / 2; }, 2000))
            << "the time is clear of the housing: " << drawnLeft();
        // Two lines are allowed, provided that together they fit the height of the notch.
        EXPECT_LE(time->property("lineCount").toInt(), 2);
        EXPECT_LE(time->property("contentHeight").toDouble(), view->height() + 0.5);
    }
}

TEST_F(CalendarFeatureTest, SwitchingOnWithoutAccessOnlyMarksTheRequest)
{
    startWith({});
    // Access is withdrawn after the start, and the refresh that follows lets the model learn of
    // it.
    store->isAccessible = false;
    model().refreshAuthorizationStatus();
    CalendarSettingsStore& settings = *calendar().settings();
    // Switched off first, so that the call below is a real attempt to switch it on.
    settings.isCalendarLiveActivityEnabled.set(false);
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    const FeatureSettingsPage page = *calendar().settingsPage();
    QQmlComponent pageComponent(&engine, page.page);
    std::unique_ptr<QObject> pageItem(pageComponent.createWithInitialProperties(page.properties()));
    ASSERT_NE(pageItem, nullptr) << pageComponent.errorString().toStdString();
    // Calls the page's QML function by name. Its untyped parameter is a QVariant to the
    // meta-object system, so the argument has to be passed as one.
    QMetaObject::invokeMethod(pageItem.get(), "setActivityEnabled", Q_ARG(QVariant, true));
    // Without access the wish is only noted as pending, and the switch stays off.
    EXPECT_TRUE(settings.isPermissionPending.value());
    EXPECT_FALSE(settings.isCalendarLiveActivityEnabled.value());

    // The model is not refreshed here, so the second call has to notice the new access itself,
    // clear the pending mark and turn the switch on.
    store->isAccessible = true;
    QMetaObject::invokeMethod(pageItem.get(), "setActivityEnabled", Q_ARG(QVariant, true));
    EXPECT_FALSE(settings.isPermissionPending.value());
    EXPECT_TRUE(settings.isCalendarLiveActivityEnabled.value());
}

TEST_F(CalendarFeatureTest, ThePageSwitchStopsAndStartsReadingTheCalendarsAtOnce)
{
    // startWith is not used because it would switch monitoring on itself, and here that has to be
    // the reconciler's doing.
    container.notchEventCoordinator();
    store->stored = {makeEvent(QStringLiteral("review"), in(300), in(1800))};
    ManualScheduler clock;
    FeatureMonitoringReconciler reconciler(testing::containerReconcilerDependencies(container, clock));
    reconciler.observeFeatureMonitoringChanges();
    // The reconciler starts the calendar after a delay on the manual clock, so nothing is read
    // until the clock has moved this far.
    clock.advance(FeatureMonitoringReconciler::calendarStartUpDelay);
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));
    ASSERT_TRUE(store->isWatching);

    CalendarSettingsStore& settings = *calendar().settings();
    settings.isCalendarLiveActivityEnabled.set(false);
    // The change of the setting is handled as work on the manual clock; this runs it without a
    // further delay.
    clock.runUntilIdle();
    EXPECT_FALSE(store->isWatching);
    EXPECT_TRUE(candidates.removed.contains(ModuleID::calendar));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !liveActivityID(); }));
    // Counted once monitoring has stopped: an explicit fetch must then leave the store unread.
    const int queries = store->queries;
    model().fetchUpcomingEvents();
    EXPECT_EQ(store->queries, queries);

    // Emptied so that a suggestion found below must come from switching on again.
    candidates.submitted.clear();
    settings.isCalendarLiveActivityEnabled.set(true);
    clock.runUntilIdle();
    EXPECT_TRUE(store->isWatching);
    EXPECT_GT(store->queries, queries);
    EXPECT_FALSE(candidates.submitted.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == CalendarNotchContent::contentID(); }));
    // Stops the monitors while the reconciler, its clock and the container are all still alive.
    reconciler.stopFeatureMonitors();
}

} // namespace
} // namespace larkspire
