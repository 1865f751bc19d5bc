/*
 * Runs the Focus chain against notification servers on a private bus: dunst as a real process, or
 * mocks that own the same name. A switch change travels from the server through the source, the
 * manager and the service to the view model, whose published events pile up in one list for the
 * length of a test. Tests start a server, request monitoring, wait for the followed source or an
 * event count, and settle before checking that nothing more arrived. The grace after an owner
 * leaves runs on a manual clock, so a test has to end it explicitly.
 */
#include "Features/Focus/DoNotDisturbManager.h"
#include "Features/Focus/FocusMetadataReader.h"
#include "Features/Focus/FocusService.h"
#include "Features/Focus/FocusViewModel.h"

#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveFocusSystemRecords.h"
#include "Platform/Linux/NotificationServerDoNotDisturbSource.h"
#include "Platform/Linux/UserFileAccessAuthorization.h"
#include "Support/DBusMock.h"
#include "Support/DBusOrder.h"
#include "Support/PendingTaskScheduler.h"
#include "Support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::DBusMock;

// Serves as both the bus name and the interface name; the second test's other peer shares the
// interface and path but not the bus name.
const QString notificationsName = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");

// The Focus feature's chain from the desktop's switch to its published events,
// with the real notification servers of the test session on a bus of the test's own.
class DesktopDoNotDisturbTest : public ::testing::Test {
protected:
    DesktopDoNotDisturbTest()
    {
        // GSettings' keyfile backend in a folder of the test's own, so that a
        // `gsettings set` of the test reaches the program.
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        // Empty values are skipped, so the list holds just the on and off events, in the order
        // they were published.
        published = viewModel.focusEvent.subscribe(nullptr, [this](const std::optional<FocusEvent>& event) {
            if (event) {
                events.push_back(*event);
            }
        });
    }
    ~DesktopDoNotDisturbTest() override
    {
        // Monitoring ends before dunst does, so the owner leaving during teardown is not a change
        // the chain is still asked to follow.
        viewModel.setMonitoringRequested(false);
        stopDunst();
        QDBusConnection::disconnectFromBus(connection.name());
    }

    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("LARKSPIRE_TEST_DISPLAY"));
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        return environment;
    }
    bool run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(sessionEnvironment());
        process.start(program, arguments);
        // A program that cannot start, runs past ten seconds, crashes or returns a non-zero code
        // gives false.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    bool ownsNotifications() const { return connection.interface()->isServiceRegistered(notificationsName).value(); }

    void startDunst()
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("LARKSPIRE_TEST_DISPLAY")) << "needs the test session's display";
        dunst.setProcessEnvironment(sessionEnvironment());
        dunst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dunst.setStandardOutputFile(QProcess::nullDevice());
        // The empty configuration keeps a user's or system's dunst settings out of the test.
        dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), QStringLiteral("/dev/null")});
        ASSERT_TRUE(dunst.waitForStarted()) << "dunst is not installed";
        // A started process may not have claimed the name yet, and tests need the owner in place
        // before they request monitoring.
        ASSERT_TRUE(QTest::qWaitFor([this] { return ownsNotifications(); }, 10000)) << "dunst did not come up";
    }
    void stopDunst()
    {
        // The check lets the destructor call this again after a test has stopped dunst, or when
        // dunst was never started.
        if (dunst.state() != QProcess::NotRunning) {
            dunst.terminate();
            dunst.waitForFinished(5000);
        }
    }
    // A notification server of the test's own; with "inhibitions" it has KDE's `Inhibited`.
    std::unique_ptr<DBusMock> startServer(const QString& name, bool hasInhibitions)
    {
        auto server
            = std::make_unique<DBusMock>(bus.address(), DBusMock::Object {name, notificationsPath, notificationsName});
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns the server.
        EXPECT_TRUE(server->isRunning()) << "python3-dbusmock did not start";
        const QString mock = QString::fromLatin1(DBusMock::mockInterface);
        // The string is the Python body of the mocked method, and what it assigns to ret becomes
        // the reply. With the capability and the property below, the source follows the server's
        // inhibitions; with neither, it follows GNOME's banners.
        const QString capabilities
            = hasInhibitions ? QStringLiteral("ret = ['body', 'inhibitions']") : QStringLiteral("ret = ['body']");
        EXPECT_EQ(server
                      ->call(notificationsPath, mock, QStringLiteral("AddMethod"),
                          {notificationsName, QStringLiteral("GetCapabilities"), QString(), QStringLiteral("as"),
                              capabilities})
                      .type(),
            QDBusMessage::ReplyMessage);
        if (hasInhibitions) {
            EXPECT_EQ(
                server
                    ->call(notificationsPath, mock, QStringLiteral("AddProperty"),
                        {notificationsName, QStringLiteral("Inhibited"), QVariant::fromValue(QDBusVariant(false))})
                    .type(),
                QDBusMessage::ReplyMessage);
        }
        return server;
    }
    static void setInhibited(const DBusMock& server, bool inhibited)
    {
        // UpdateProperties changes the value and also emits PropertiesChanged, so the source can
        // hear of it without asking again.
        const QDBusMessage reply = server.call(notificationsPath, QString::fromLatin1(DBusMock::mockInterface),
            QStringLiteral("UpdateProperties"),
            {notificationsName, QVariantMap {{QStringLiteral("Inhibited"), inhibited}}});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    bool waitForEvents(std::size_t count)
    {
        // The count covers the whole test, since the list is never cleared, and extra events also
        // satisfy it. Settle first and compare the list or its size where an unexpected event must
        // fail the test.
        return QTest::qWaitFor([&] { return events.size() >= count; }, 10000);
    }
    bool waitForSource(const QString& name)
    {
        return QTest::qWaitFor([&] { return source.followedSource() == name; }, 10000);
    }
    // Until what the bus and the notification server sent before now is in and handled, and the
    // debounce and the other timed steps it started have run out.
    [[nodiscard]] bool settle()
    {
        // Without an owner the reply is invalid and there is no server to synchronise with, so
        // that step is skipped.
        const QDBusReply<QString> owner = connection.interface()->serviceOwner(notificationsName);
        if (owner.isValid() && !testing::handleWhatCameBefore(connection, owner.value())) {
            return false;
        }
        // Work already queued may start new tasks, so it is handled before the pending count is
        // read; the later call delivers what the last tasks posted.
        QCoreApplication::processEvents();
        const bool ranOut = QTest::qWaitFor([&] { return focusTasks.pendingCount() == 0; }, 10000);
        QCoreApplication::processEvents();
        return ranOut;
    }
    // Once the source has seen the owner leave, its grace for a new one ends at once.
    [[nodiscard]] bool endTheOwnerlessGrace()
    {
        // The grace has to be pending before the clock moves; time advanced earlier would not
        // count towards it, and the off event would never come.
        if (!waitUntilTheOwnerIsMissed()) {
            return false;
        }
        ownerlessClock.advance(NotificationServerDoNotDisturbSource::ownerlessGraceSeconds);
        return true;
    }
    [[nodiscard]] bool waitUntilTheOwnerIsMissed()
    {
        return QTest::qWaitFor([&] { return ownerlessClock.pendingCount() > 0; }, 10000);
    }

    // Members are declared in order of dependence: the bus gives the address for the connection,
    // the connection and clock go into the source, and the source goes into the manager, service
    // and view model. Destruction runs in reverse, so keep this order when adding one.
    QTemporaryDir configHome;
    testing::PrivateSessionBus bus;
    // Qt keeps connections by name and hands back an existing one for a name already in use, so a
    // fresh UUID ties each test to its own bus.
    QDBusConnection connection {QDBusConnection::connectToBus(
        bus.address(), QStringLiteral("focus-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces))};
    QProcess dunst;
    EventLoopScheduler scheduler;
    // The manager, the service and the view model all schedule through this one object, so its
    // pending count tells settle() when their timed steps are done. The source's grace is not
    // among them.
    testing::PendingTaskScheduler focusTasks {scheduler};
    // Time for the grace after the owner left moves only when a test says so.
    ManualScheduler ownerlessClock;
    NotificationServerDoNotDisturbSource source {connection, ownerlessClock};
    InactiveFocusSystemRecords records;
    FocusMetadataReader modeConfigurations {std::nullopt};
    UserFileAccessAuthorization fullDiskAccess;
    DoNotDisturbManager manager {{source, records, modeConfigurations, fullDiskAccess, focusTasks}};
    FocusService service {manager, focusTasks};
    FocusViewModel viewModel {service, focusTasks};
    std::vector<FocusEvent> events;
    Subscription published;
};

TEST_F(DesktopDoNotDisturbTest, DunstPausedIsFocusOnAndDunstQuittingTurnsItOff)
{
    startDunst();
    viewModel.setMonitoringRequested(true);
    ASSERT_TRUE(waitForSource(QStringLiteral("dunst")));

    ASSERT_TRUE(run(QStringLiteral("dunstctl"), {QStringLiteral("set-paused"), QStringLiteral("true")}));
    ASSERT_TRUE(waitForEvents(1));
    // Settling first gives a duplicate on event time to show up, so the exact comparison below
    // would catch it.
    ASSERT_TRUE(settle());
    EXPECT_EQ(events, std::vector {FocusEvent::on(FocusModeType::doNotDisturb)});

    ASSERT_TRUE(run(QStringLiteral("dunstctl"), {QStringLiteral("set-paused"), QStringLiteral("false")}));
    ASSERT_TRUE(waitForEvents(2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(events.size(), 2U);
    EXPECT_EQ(events.back(), FocusEvent::off(FocusModeType::doNotDisturb));

    ASSERT_TRUE(run(QStringLiteral("dunstctl"), {QStringLiteral("set-paused"), QStringLiteral("true")}));
    ASSERT_TRUE(waitForEvents(3));
    stopDunst();
    // This off event comes from the lost owner, not from an unpause: dunst was paused when it
    // stopped.
    ASSERT_TRUE(endTheOwnerlessGrace());
    ASSERT_TRUE(waitForEvents(4));
    EXPECT_EQ(events.back(), FocusEvent::off(FocusModeType::doNotDisturb));
    EXPECT_TRUE(source.followedSource().isEmpty());
}

// Killed outright while paused, dunst leaves no Do Not Disturb behind once the grace for a new server ends.
TEST_F(DesktopDoNotDisturbTest, DunstKilledWhilePausedTurnsFocusOff)
{
    startDunst();
    viewModel.setMonitoringRequested(true);
    ASSERT_TRUE(waitForSource(QStringLiteral("dunst")));
    ASSERT_TRUE(run(QStringLiteral("dunstctl"), {QStringLiteral("set-paused"), QStringLiteral("true")}));
    ASSERT_TRUE(waitForEvents(1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(manager.isDoNotDisturbActive());

    // A kill cannot be handled by dunst, so the vanished bus name is the only sign the source
    // gets.
    dunst.kill();
    ASSERT_TRUE(dunst.waitForFinished(5000));
    ASSERT_TRUE(endTheOwnerlessGrace());
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events.back(), FocusEvent::off(FocusModeType::doNotDisturb));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(manager.isDoNotDisturbActive());
    EXPECT_FALSE(source.isDoNotDisturbOn());
}

TEST_F(DesktopDoNotDisturbTest, TheInhibitionsOfTheOwnerCountAndAnotherPeersSignalsDoNot)
{
    const std::unique_ptr<DBusMock> server = startServer(notificationsName, true);
    const std::unique_ptr<DBusMock> impostor = startServer(QStringLiteral("org.example.Impostor"), true);
    viewModel.setMonitoringRequested(true);
    ASSERT_TRUE(waitForSource(QStringLiteral("the notification server's inhibitions")));

    // The same property changes on the same path and interface, so only the sender tells this
    // signal from the owner's.
    setInhibited(*impostor, true);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(source.isDoNotDisturbOn());

    setInhibited(*server, true);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events.back(), FocusEvent::on(FocusModeType::doNotDisturb));
    setInhibited(*server, false);
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events.back(), FocusEvent::off(FocusModeType::doNotDisturb));

    // The owner leaves while inhibited: nothing is followed and Focus is off.
    setInhibited(*server, true);
    ASSERT_TRUE(waitForEvents(3));
    server->stop();
    ASSERT_TRUE(endTheOwnerlessGrace());
    ASSERT_TRUE(waitForEvents(4));
    EXPECT_EQ(events.back(), FocusEvent::off(FocusModeType::doNotDisturb));
}

TEST_F(DesktopDoNotDisturbTest, AServerThatRestartsWithDoNotDisturbOnGivesNoFocusOff)
{
    // These servers have inhibition on from the start, so the first on event arrives without any
    // call to setInhibited.
    const auto startInhibited = [this] {
        return std::make_unique<DBusMock>(
            bus.address(), DBusMock::Template {QStringLiteral(LARKSPIRE_INHIBITED_SERVER_TEMPLATE), notificationsName});
    };
    std::unique_ptr<DBusMock> server = startInhibited();
    ASSERT_TRUE(server->isRunning()) << "python3-dbusmock did not start";
    viewModel.setMonitoringRequested(true);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events.back(), FocusEvent::on(FocusModeType::doNotDisturb));

    // Restarted: the name is left, then taken by the new process, which is asked afresh.
    server->stop();
    // The grace is now running but its clock is not advanced, so Focus stays on while the name has
    // no owner.
    ASSERT_TRUE(waitUntilTheOwnerIsMissed());
    server = startInhibited();
    ASSERT_TRUE(server->isRunning());
    ASSERT_TRUE(waitForSource(QStringLiteral("the notification server's inhibitions")));
    // Replaced: the name passes straight from the running server to a new one.
    const QString restarted = connection.interface()->serviceOwner(notificationsName);
    const std::unique_ptr<DBusMock> replacement = startInhibited();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return connection.interface()->serviceOwner(notificationsName).value() != restarted; }, 10000));
    ASSERT_TRUE(settle());
    // One on event across both the restart and the replacement proves that no off, and no second
    // on, was published in between.
    EXPECT_EQ(events, std::vector {FocusEvent::on(FocusModeType::doNotDisturb)});
    EXPECT_TRUE(source.isDoNotDisturbOn());
    EXPECT_EQ(ownerlessClock.pendingCount(), 0) << "the new owner ended the grace";
}

TEST_F(DesktopDoNotDisturbTest, AnotherServerFollowsGnomeBannersAndDunstTakesOverWhenItOwnsTheName)
{
    // Banners are set to shown first so that the later change to false is a real change from a
    // known state.
    ASSERT_TRUE(run(QStringLiteral("gsettings"),
        {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.notifications"), QStringLiteral("show-banners"),
            QStringLiteral("true")}))
        << "gsettings-desktop-schemas is not installed";
    std::unique_ptr<DBusMock> server = startServer(notificationsName, false);
    viewModel.setMonitoringRequested(true);
    ASSERT_TRUE(waitForSource(QStringLiteral("GNOME's notification banners")));

    ASSERT_TRUE(run(QStringLiteral("gsettings"),
        {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.notifications"), QStringLiteral("show-banners"),
            QStringLiteral("false")}));
    // The key has the opposite sense: banners hidden means Do Not Disturb is on.
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events.back(), FocusEvent::on(FocusModeType::doNotDisturb));

    // A new owner is chosen again: dunst, not paused, so the stale GNOME key no longer counts.
    server->stop();
    // The mock must have left first, since startDunst() only checks that the name has some owner.
    // The manual clock is not advanced here, so the off event comes from dunst's unpaused state
    // and not from the end of the grace.
    startDunst();
    ASSERT_TRUE(waitForSource(QStringLiteral("dunst")));
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events.back(), FocusEvent::off(FocusModeType::doNotDisturb));
}

} // namespace
} // namespace larkspire
