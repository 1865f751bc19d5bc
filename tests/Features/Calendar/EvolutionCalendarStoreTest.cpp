#include "App/AppContainer.h"
#include "App/FeatureMonitoringReconciler.h"
#include "Features/Calendar/CalendarApplication.h"
#include "Features/Calendar/CalendarFeatureModule.h"
#include "Features/Calendar/CalendarSettingsStore.h"
#include "Features/Calendar/CalendarViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveDefaultApplications.h"
#include "Platform/InactiveSleepCountingTimer.h"
#include "Platform/Linux/BackgroundCalendarEventStore.h"
#include "Platform/Linux/BootClockTimer.h"
#include "Platform/Linux/OnDemandCalendarEventStore.h"

#include "Support/ContainerMonitoringReconciler.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/LogRecorder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/RecordingOpeners.h"
#include "Support/TemporaryFolder.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <libecal/libecal.h>

#include <memory>

namespace larkspire {
namespace {

QString icalTime(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Evolution Data Server for the test alone: its daemons are started on demand
// by a bus of the test's own, in a home folder of its own (set before the bus
// starts, which hands its environment to them).
class EvolutionDataServerSession {
public:
    explicit EvolutionDataServerSession(testing::PrivateSessionBus::Activation activation)
    {
        for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            qputenv(folder, QFile::encodeName(home.filePath(QString::fromLatin1(folder))));
        }
        bus = std::make_unique<testing::PrivateSessionBus>(activation);
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
    }

    // Adds one VEVENT (its body lines) to the system calendar; false with the error printed.
    bool add(const QString& lines)
    {
        if (!connectSystemCalendar()) {
            return false;
        }
        const QByteArray text = QStringLiteral("BEGIN:VEVENT\r\n%1\r\nEND:VEVENT\r\n").arg(lines).toUtf8();
        ICalComponent* component = i_cal_component_new_from_string(text.constData());
        if (component == nullptr) {
            ADD_FAILURE() << "not a VEVENT: " << text.constData();
            return false;
        }
        GError* error = nullptr;
        gchar* uid = nullptr;
        const gboolean created
            = e_cal_client_create_object_sync(client, component, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error);
        g_object_unref(component);
        g_free(uid);
        if (!created) {
            ADD_FAILURE() << "event not created: " << (error != nullptr ? error->message : "");
            g_clear_error(&error);
        }
        return created != FALSE;
    }

    ~EvolutionDataServerSession()
    {
        // GLib ends the process when its session bus goes away; here the bus ends before the process.
        if (GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            g_dbus_connection_set_exit_on_close(connection, FALSE);
            g_object_unref(connection);
        }
        if (client != nullptr) {
            g_object_unref(client);
        }
        if (registry != nullptr) {
            g_object_unref(registry);
        }
    }

    QTemporaryDir home;
    std::unique_ptr<testing::PrivateSessionBus> bus;

private:
    bool connectSystemCalendar()
    {
        if (client != nullptr) {
            return true;
        }
        GError* error = nullptr;
        registry = e_source_registry_new_sync(nullptr, &error);
        if (registry == nullptr) {
            ADD_FAILURE() << "no source registry: " << (error != nullptr ? error->message : "");
            g_clear_error(&error);
            return false;
        }
        ESource* source = e_source_registry_ref_builtin_calendar(registry);
        EClient* connected = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, 30, nullptr, &error);
        g_object_unref(source);
        if (connected == nullptr) {
            ADD_FAILURE() << "system calendar not opened: " << (error != nullptr ? error->message : "");
            g_clear_error(&error);
            return false;
        }
        client = E_CAL_CLIENT(connected);
        return true;
    }

    ESourceRegistry* registry = nullptr;
    ECalClient* client = nullptr;
};

QString event(
    const QString& uid, const QString& summary, const QDateTime& start, const QDateTime& end, const QString& more = {})
{
    QString lines = QStringLiteral("UID:%1\r\nDTSTAMP:%2\r\nDTSTART:%3\r\nDTEND:%4")
                        .arg(uid, icalTime(start), icalTime(start), icalTime(end));
    if (!summary.isNull()) {
        lines += u"\r\nSUMMARY:" + summary;
    }
    return more.isEmpty() ? lines : lines + QStringLiteral("\r\n") + more;
}

TEST(EvolutionCalendarStoreTest, ReadsTheOccurrencesOfTheSystemCalendarAndFollowsItsChanges)
{
    EvolutionDataServerSession session(testing::PrivateSessionBus::Activation::desktop);
    ASSERT_TRUE(session.bus->isRunning());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate today = now.toLocalTime().date();
    ASSERT_TRUE(session.add(event(QStringLiteral("soon"), QStringLiteral("Design review"), now.addSecs(600),
        now.addSecs(2400), QStringLiteral("LOCATION:Room 4\r\nURL:https://zoom.us/j/42"))));
    ASSERT_TRUE(session.add(QStringLiteral("UID:allday\r\nDTSTAMP:%1\r\nDTSTART;VALUE=DATE:%2\r\n"
                                           "DTEND;VALUE=DATE:%3\r\nSUMMARY:Holiday")
            .arg(icalTime(now), today.toString(QStringLiteral("yyyyMMdd")),
                today.addDays(1).toString(QStringLiteral("yyyyMMdd")))));
    ASSERT_TRUE(session.add(
        event(QStringLiteral("ended"), QStringLiteral("Breakfast"), now.addSecs(-7200), now.addSecs(-3600))));
    ASSERT_TRUE(session.add(event(QStringLiteral("daily"), QStringLiteral("Stand-up"), now.addSecs(3600),
        now.addSecs(4500), QStringLiteral("RRULE:FREQ=DAILY;COUNT=3"))));
    ASSERT_TRUE(session.add(event(QStringLiteral("blank"), QString(), now.addSecs(7200), now.addSecs(9000))));
    ASSERT_TRUE(session.add(event(
        QStringLiteral("html"), QStringLiteral("<b>Bold</b> <img src=x>"), now.addSecs(7200), now.addSecs(9000))));

    OnDemandCalendarEventStore store(QStringLiteral(LARKSPIRE_CALENDAR_MODULE));
    ASSERT_TRUE(store.hasFullAccess());
    const QList<CalendarEvent> events = store.events(now, now.addDays(7));
    QStringList starts;
    for (const CalendarEvent& occurrence : events) {
        if (occurrence.identifier == u"daily") {
            starts << occurrence.occurrenceKey();
        }
        if (occurrence.identifier == u"soon") {
            EXPECT_EQ(occurrence.title, QStringLiteral("Design review"));
            EXPECT_EQ(occurrence.location, QStringLiteral("Room 4"));
            EXPECT_EQ(occurrence.url, QUrl(QStringLiteral("https://zoom.us/j/42")));
            EXPECT_EQ(occurrence.start.toSecsSinceEpoch(), now.addSecs(600).toSecsSinceEpoch());
            EXPECT_FALSE(occurrence.isAllDay);
        }
        if (occurrence.identifier == u"allday") {
            EXPECT_TRUE(occurrence.isAllDay);
        }
        if (occurrence.identifier == u"html") {
            EXPECT_EQ(occurrence.title, QStringLiteral("<b>Bold</b> <img src=x>"));
        }
        if (occurrence.identifier == u"blank") {
            EXPECT_TRUE(occurrence.title.isEmpty());
        }
    }
    EXPECT_EQ(starts.size(), 3);
    EXPECT_EQ(QSet<QString>(starts.begin(), starts.end()).size(), 3);

    // The model over the store as the program runs it, on a thread of its own:
    // the all-day and ended events stay out.
    BackgroundCalendarEventStore background(
        [] { return std::make_unique<OnDemandCalendarEventStore>(QStringLiteral(LARKSPIRE_CALENDAR_MODULE)); });
    ManualScheduler clock(now);
    InactiveSleepCountingTimer refreshTimer;
    testing::InMemoryUserDefaults defaults;
    InactiveDefaultApplications noDefaults;
    testing::RecordingApplicationActivator activator;
    testing::RecordingDesktopWorkspace workspace;
    CalendarApplication application(noDefaults, activator);
    CalendarViewModel model(
        CalendarViewModel::Dependencies {background, defaults, clock, refreshTimer, application, workspace, [] { }});
    model.setMonitoringEnabled(true);
    model.refreshAuthorizationStatus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.nextEvent().has_value(); }, 10000));
    EXPECT_TRUE(model.hasFullAccess());
    EXPECT_EQ(model.nextEvent()->identifier, QStringLiteral("soon"));
    EXPECT_TRUE(model.hasUpcomingEvent());
    EXPECT_TRUE(model.nextEventHasMeetingLink());
    EXPECT_EQ(model.events.value().size(), 6);
    for (const CalendarEvent& shown : model.events.value()) {
        if (shown.identifier == u"blank") {
            EXPECT_EQ(model.displayTitle(shown), QStringLiteral("Empty Title"));
        }
    }

    // A new event reaches the model through the calendar's change signals.
    ASSERT_TRUE(
        session.add(event(QStringLiteral("sooner"), QStringLiteral("Coffee"), now.addSecs(300), now.addSecs(900))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.nextEvent()->identifier == u"sooner"; }, 10000));
}

// Whether a name starting so is held on the test's bus.
bool isNameOnTheBus(const char* prefix)
{
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (connection == nullptr) {
        ADD_FAILURE() << "no session bus";
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "ListNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        nullptr);
    g_object_unref(connection);
    if (reply == nullptr) {
        ADD_FAILURE() << "the bus lists no names";
        return false;
    }
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    bool found = false;
    const gchar* name = nullptr;
    while (g_variant_iter_next(names, "&s", &name)) {
        found = found || g_str_has_prefix(name, prefix);
    }
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

// Whether a calendar factory of Evolution Data Server holds its name on the test's bus.
bool isCalendarFactoryOnTheBus()
{
    return isNameOnTheBus("org.gnome.evolution.dataserver.Calendar");
}

bool isSourceRegistryOnTheBus()
{
    return isNameOnTheBus("org.gnome.evolution.dataserver.Sources");
}

TEST(EvolutionCalendarStoreTest, TheBuiltInCalendarStartsNoCalendarFactoryUntilItHoldsAnEvent)
{
    EvolutionDataServerSession session(testing::PrivateSessionBus::Activation::desktop);
    ASSERT_TRUE(session.bus->isRunning());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    OnDemandCalendarEventStore store(QStringLiteral(LARKSPIRE_CALENDAR_MODULE));
    ASSERT_TRUE(store.hasFullAccess());
    store.setWatching(true);
    EXPECT_TRUE(store.events(now, now.addDays(7)).isEmpty());
    EXPECT_FALSE(isCalendarFactoryOnTheBus());

    // Another program writes the first event; a reading once the server has saved it finds it.
    ASSERT_TRUE(
        session.add(event(QStringLiteral("first"), QStringLiteral("Lunch"), now.addSecs(600), now.addSecs(1200))));
    QList<CalendarEvent> events;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            events = store.events(now, now.addDays(7));
            return !events.isEmpty();
        },
        10000));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.constFirst().identifier, QStringLiteral("first"));
}

TEST(EvolutionCalendarStoreTest, ABusWithoutTheCalendarServiceGivesNoAccessAndNoEvents)
{
    EvolutionDataServerSession session(testing::PrivateSessionBus::Activation::none);
    ASSERT_TRUE(session.bus->isRunning());
    OnDemandCalendarEventStore store(QStringLiteral(LARKSPIRE_CALENDAR_MODULE));
    EXPECT_FALSE(store.hasFullAccess());
    EXPECT_FALSE(store.hasFullAccess());
    store.setWatching(true);
    EXPECT_TRUE(store.events(QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc().addDays(7)).isEmpty());

    OnDemandCalendarEventStore missing(session.home.filePath(QStringLiteral("larkspire-calendar.so")));
    EXPECT_FALSE(missing.hasFullAccess());
}

// A daemon of Evolution Data Server started by the test, on a bus that starts none itself.
class EvolutionDaemon {
public:
    explicit EvolutionDaemon(const QString& name, QStringList arguments = {})
        : name_(name), arguments_(std::move(arguments))
    {
    }
    ~EvolutionDaemon()
    {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool start()
    {
        process_.start(QStringLiteral("/usr/libexec/") + name_, arguments_);
        return process_.waitForStarted(10000);
    }

private:
    QString name_;
    QStringList arguments_;
    QProcess process_;
};

bool isCalendarQueueRunning()
{
    // QThread names the system's thread after its object, cut to 15 bytes.
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("com.larkspire.c")) {
            return true;
        }
    }
    return false;
}

// The calendar feature as the program composes it: the Evolution store on its
// own thread, and the shell's monitoring reconciler on the test's clock.
class EvolutionCalendarFeature {
public:
    // `refreshesEveryMinute`: the model's minute refresh runs on the real clock, as in the program.
    explicit EvolutionCalendarFeature(bool refreshesEveryMinute = false)
    {
        FeatureModuleList modules;
        modules.push_back(std::make_unique<CalendarFeatureModule>([refreshesEveryMinute](bool) {
            CalendarPlatform platform;
            platform.store = std::make_unique<BackgroundCalendarEventStore>(
                [] { return std::make_unique<OnDemandCalendarEventStore>(QStringLiteral(LARKSPIRE_CALENDAR_MODULE)); });
            if (refreshesEveryMinute) {
                platform.refreshTimer = std::make_unique<BootClockTimer>();
            }
            return platform;
        }));
        container = std::make_unique<AppContainer>(
            defaults, true, folder.file(QStringLiteral("history.sqlite")), std::move(modules));
        reconciler = std::make_unique<FeatureMonitoringReconciler>(
            testing::containerReconcilerDependencies(*container, clock));
    }
    ~EvolutionCalendarFeature() { reconciler->stopFeatureMonitors(); }

    CalendarFeatureModule& module()
    {
        return dynamic_cast<CalendarFeatureModule&>(*container->features().modules().front());
    }
    CalendarSettingsStore& settings() { return *module().settings(); }
    CalendarViewModel& model() { return *module().viewModel(); }
    // Started, and past the calendar's start-up delay.
    void launch()
    {
        reconciler->observeFeatureMonitoringChanges();
        clock.advance(FeatureMonitoringReconciler::calendarStartUpDelay);
    }
    void becomeActive()
    {
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        clock.runUntilIdle();
    }
    // Runs the reconciler's later turns while waiting.
    bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                clock.runUntilIdle();
                return condition();
            },
            milliseconds);
    }

    testing::InMemoryUserDefaults defaults;
    testing::TemporaryFolder folder;
    ManualScheduler clock;
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<FeatureMonitoringReconciler> reconciler;
};

TEST(EvolutionCalendarStoreTest, ASwitchTurnedOnBeforeTheCalendarServiceStartsComesOnAtTheNextActivation)
{
    EvolutionDataServerSession session(testing::PrivateSessionBus::Activation::none);
    ASSERT_TRUE(session.bus->isRunning());
    EvolutionCalendarFeature feature;
    feature.settings().isCalendarLiveActivityEnabled.set(false);
    feature.launch();

    // The calendar page asks when it opens and when switched on; nothing answers yet.
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    const FeatureSettingsPage page = *feature.module().settingsPage();
    QQmlComponent pageComponent(&engine, page.page);
    std::unique_ptr<QObject> pageItem(pageComponent.createWithInitialProperties(page.properties()));
    ASSERT_NE(pageItem, nullptr) << pageComponent.errorString().toStdString();
    QMetaObject::invokeMethod(pageItem.get(), "setActivityEnabled", Q_ARG(QVariant, true));
    ASSERT_TRUE(feature.settings().isPermissionPending.value());
    ASSERT_FALSE(feature.settings().isCalendarLiveActivityEnabled.value());

    // The calendar service comes late, after every question so far was answered without it.
    bool isAnswered = false;
    feature.model().settleAuthorizationStatus([&isAnswered] { isAnswered = true; });
    ASSERT_TRUE(feature.waitFor([&isAnswered] { return isAnswered; }));
    ASSERT_FALSE(feature.model().hasFullAccess());
    EvolutionDaemon registry(QStringLiteral("evolution-source-registry"));
    EvolutionDaemon calendars(QStringLiteral("evolution-calendar-factory"));
    ASSERT_TRUE(registry.start() && calendars.start());
    ASSERT_TRUE(feature.waitFor([] { return isSourceRegistryOnTheBus() && isCalendarFactoryOnTheBus(); }));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(
        session.add(event(QStringLiteral("late"), QStringLiteral("Planning"), now.addSecs(600), now.addSecs(1200))));

    // The next activation hands the request over with the access as it is now.
    feature.becomeActive();
    ASSERT_TRUE(feature.waitFor([&] { return feature.settings().isCalendarLiveActivityEnabled.value(); }));
    EXPECT_FALSE(feature.settings().isPermissionPending.value());
    ASSERT_TRUE(feature.waitFor([&] { return feature.model().nextEvent().has_value(); }));
    EXPECT_EQ(feature.model().nextEvent()->identifier, QStringLiteral("late"));
}

TEST(EvolutionCalendarStoreTest, ACalendarSwitchedOffStartsNoCalendarServiceUntilSwitchedOn)
{
    EvolutionDataServerSession session(testing::PrivateSessionBus::Activation::desktop);
    ASSERT_TRUE(session.bus->isRunning());
    EvolutionCalendarFeature feature;
    feature.settings().isCalendarLiveActivityEnabled.set(false);
    feature.launch();
    feature.becomeActive();
    // Nothing asked the store: its thread, which the first question starts, never ran.
    EXPECT_FALSE(isCalendarQueueRunning());
    EXPECT_FALSE(isSourceRegistryOnTheBus());

    feature.settings().isCalendarLiveActivityEnabled.set(true);
    ASSERT_TRUE(feature.waitFor([&] { return feature.model().hasFullAccess(); }));
    EXPECT_TRUE(isSourceRegistryOnTheBus());
}

// The calendar of a server whose factory refuses the first connect (here it is
// not running yet, as a factory that starts cold may not answer in time) is
// opened at a later reading: its event, written before the program started,
// shows within the minute's refresh, with no activation.
TEST(EvolutionCalendarStoreTest, ACalendarThatCouldNotBeOpenedShowsItsEventAtTheNextMinutesReading)
{
    EvolutionDataServerSession session(testing::PrivateSessionBus::Activation::none);
    ASSERT_TRUE(session.bus->isRunning());
    EvolutionDaemon registry(QStringLiteral("evolution-source-registry"));
    auto calendars = std::make_unique<EvolutionDaemon>(QStringLiteral("evolution-calendar-factory"));
    ASSERT_TRUE(registry.start() && calendars->start());
    ASSERT_TRUE(QTest::qWaitFor([] { return isSourceRegistryOnTheBus() && isCalendarFactoryOnTheBus(); }, 20000));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(
        session.add(event(QStringLiteral("standup"), QStringLiteral("Stand-up"), now.addSecs(180), now.addSecs(1080))));
    QFile saved(session.home.filePath(QStringLiteral("XDG_DATA_HOME/evolution/calendar/system/calendar.ics")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            saved.close();
            return saved.open(QIODevice::ReadOnly) && saved.readAll().contains("UID:standup");
        },
        10000));
    calendars.reset();
    ASSERT_TRUE(QTest::qWaitFor([] { return !isCalendarFactoryOnTheBus(); }, 10000));
    // An address book in use: no built-in calendar is left out, which would have every reading look again.
    const QString contacts = session.home.filePath(QStringLiteral("XDG_DATA_HOME/evolution/addressbook/system"));
    ASSERT_TRUE(QDir().mkpath(contacts));
    QFile addressBook(contacts + QStringLiteral("/contacts.db"));
    ASSERT_TRUE(addressBook.open(QIODevice::WriteOnly));

    testing::LogRecorder log("larkspire.platform.calendar");
    EvolutionCalendarFeature feature(true);
    feature.launch();
    ASSERT_TRUE(feature.waitFor([&] { return log.contains(QStringLiteral("A calendar cannot be opened")); }));
    EXPECT_FALSE(feature.model().nextEvent().has_value());

    // Kept running without a client, as the bus would start it again at the next connect.
    calendars = std::make_unique<EvolutionDaemon>(
        QStringLiteral("evolution-calendar-factory"), QStringList {QStringLiteral("--keep-running")});
    ASSERT_TRUE(calendars->start());
    ASSERT_TRUE(QTest::qWaitFor([] { return isCalendarFactoryOnTheBus(); }, 20000));
    ASSERT_TRUE(feature.waitFor([&] { return feature.model().nextEvent().has_value(); }, 70000));
    EXPECT_EQ(feature.model().nextEvent()->identifier, QStringLiteral("standup"));
    EXPECT_TRUE(feature.model().hasUpcomingEvent());
}

// A program started with a data folder of its own (another XDG_DATA_HOME than
// the calendar server's) cannot tell from its files whether the built-in
// calendar holds an event: it asks the server.
TEST(EvolutionCalendarStoreTest, AProgramWhoseDataFolderIsNotTheServersReadsTheBuiltInCalendar)
{
    EvolutionDataServerSession session(testing::PrivateSessionBus::Activation::desktop);
    ASSERT_TRUE(session.bus->isRunning());
    // The bus, which starts the server, keeps the session's folder.
    const QTemporaryDir ownData;
    qputenv("XDG_DATA_HOME", QFile::encodeName(ownData.path()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(
        session.add(event(QStringLiteral("review"), QStringLiteral("Review"), now.addSecs(180), now.addSecs(1080))));

    OnDemandCalendarEventStore store(QStringLiteral(LARKSPIRE_CALENDAR_MODULE));
    ASSERT_TRUE(store.hasFullAccess());
    QList<CalendarEvent> events;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            events = store.events(now, now.addDays(7));
            return !events.isEmpty();
        },
        10000));
    EXPECT_EQ(events.constFirst().identifier, QStringLiteral("review"));
}

} // namespace
} // namespace larkspire
