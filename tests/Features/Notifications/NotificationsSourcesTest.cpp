/*
 * Follows notifications from an outside source to what the notch shows. One fixture sends desktop
 * banners over a private bus, one has another process write rows into a message database, and one
 * mounts a drive on a mocked UDisks2. Each has a container with the program's modules; the banner
 * and drive fixtures add a hub wired to their own source, while the message fixture relies on the
 * container alone. Events arrive through the event loop, so the tests wait for a state with a time
 * limit and only then look at the rows or the notice.
 */
#include "Core/Data/SqliteConnection.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/ExternalDrives/ExternalDriveNotchContent.h"
#include "Features/ExternalDrives/ExternalDriveNoticeModel.h"
#include "Features/ExternalDrives/ExternalDrivesMonitor.h"
#include "Features/Messages/MessagesFixture.h"
#include "Features/Notifications/NotchNotificationsEventsHandler.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Features/SystemNotifications/SystemNotificationsInterceptor.h"
#include "Foundation/EventLoopScheduler.h"
#include "Foundation/UtcZone.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveInstalledApplications.h"
#include "Platform/InactiveNotificationWindowHider.h"
#include "Platform/InactiveRunningApplications.h"
#include "Platform/Linux/DBusMonitorBannerSource.h"
#include "Platform/Linux/SessionAccessibilityTrust.h"
#include "Platform/Linux/UDisksVolumeSource.h"
#include "Support/DBusMock.h"
#include "Support/DBusOrder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/SqliteWriterProcess.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include "NotificationsTestContainer.h"

#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// dunst on a bus of the test's own, its banners captured by a real
// interceptor whose switches the hub sets, and the hub on the program's notch.
class BannerToNotchTest : public ::testing::Test {
protected:
    // Builds the chain from the source end: bus, server, interceptor, hub. A failed check returns
    // at once and leaves the later members null, which is why TearDown has to cope with a
    // half-built fixture.
    void SetUp() override
    {
        // dunst draws on the session's display; the program itself needs none.
        if (qEnvironmentVariableIsEmpty("LARKSPIRE_TEST_DISPLAY")) {
            GTEST_FAIL() << testing::TestDisplay::missingReason();
        }
        ASSERT_TRUE(bus.isRunning());
        // Qt keeps connections in a process-wide table by name, and asking for a name in use
        // returns the existing connection. The UUID keeps one test from getting another's
        // connection to a bus that is already gone.
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            bus.address(), QStringLiteral("hub-") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
        dunst.setProcessEnvironment(sessionEnvironment());
        dunst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dunst.setStandardOutputFile(QProcess::nullDevice());
        // The empty configuration keeps the settings of whoever runs the test out of it.
        dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), QStringLiteral("/dev/null")});
        ASSERT_TRUE(dunst.waitForStarted()) << "dunst is not installed";
        // A started process does not yet take notifications. Owning the name on the bus shows that
        // the server can be reached, so nothing is sent before that.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return connection->interface()
                    ->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications"))
                    .value();
            },
            10000))
            << "dunst did not come up";
        // Only the banner source is real, listening on the test's own bus; the window hider,
        // application lookups and activator are inactive, so the desktop is left alone.
        interceptor = std::make_unique<SystemNotificationsInterceptor>(
            SystemNotificationsPlatform {std::make_unique<DBusMonitorBannerSource>(*connection, bus.address()),
                std::make_unique<InactiveNotificationWindowHider>(), std::make_unique<InactiveInstalledApplications>(),
                std::make_unique<InactiveRunningApplications>(), std::make_unique<InactiveApplicationActivator>()},
            trust, scheduler);
        // Monitoring is requested but the switch is turned off before the hub exists, so the test
        // itself decides when capturing begins.
        interceptor->setMonitoringRequested(true);
        store().isSystemNotificationsEnabled.set(false);
        // The container leaves the interceptor null; filling it in here lets the hub's settings
        // steer this one.
        NotchNotificationsEventsHandler::Dependencies dependencies = setup.hubDependencies();
        dependencies.interceptor = interceptor.get();
        hub = std::make_unique<NotchNotificationsEventsHandler>(std::move(dependencies));
    }

    void TearDown() override
    {
        // The hub was given a plain pointer to the interceptor, so it goes first. The interceptor
        // follows while the server and the connection it listens on are still there.
        hub.reset();
        interceptor.reset();
        if (dunst.state() != QProcess::NotRunning) {
            dunst.terminate();
            dunst.waitForFinished(5000);
        }
        // Null when SetUp stopped early. Qt's table holds the connection under its name until it
        // is disconnected by that name; destroying our object alone would not close it.
        if (connection) {
            QDBusConnection::disconnectFromBus(connection->name());
        }
    }

    NotificationsSettingsStore& store() { return *setup.modules.hub->settings(); }

    // Used for both dunst and notify-send. Without the two replaced variables they would talk to
    // the session's own bus and display, and the banners would never pass the interceptor.
    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("LARKSPIRE_TEST_DISPLAY"));
        return environment;
    }

    // A failed check in here ends only this helper; the calling test goes on with the failure
    // recorded.
    void notifySend(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(sessionEnvironment());
        process.start(QStringLiteral("notify-send"), arguments);
        ASSERT_TRUE(process.waitForStarted()) << "notify-send is not installed (libnotify-bin)";
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitCode(), 0);
    }

    testing::PrivateSessionBus bus {testing::PrivateSessionBus::Activation::none};
    std::unique_ptr<QDBusConnection> connection;
    QProcess dunst;
    // The trust and the scheduler are handed to the interceptor, so they are declared before it
    // and outlive it.
    SessionAccessibilityTrust trust;
    EventLoopScheduler scheduler;
    std::unique_ptr<SystemNotificationsInterceptor> interceptor;
    testing::NotificationsTestContainer setup;
    std::unique_ptr<NotchNotificationsEventsHandler> hub;
};

TEST_F(BannerToNotchTest, ABannerSentToTheServerReachesTheNotchOnceItsSwitchIsOn)
{
    // Sent while the switch is off. The row count of one further down also shows that this banner
    // is not delivered late.
    notifySend({QStringLiteral("Before"), QStringLiteral("switched on")});
    store().isSystemNotificationsEnabled.set(true);
    // Turning the switch on does not mean capturing has begun. A banner sent before that could be
    // missed, so the second one waits for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return interceptor->isMonitoring(); }, 10000));
    notifySend({QStringLiteral("--app-name=Builder"), QStringLiteral("Build done"), QStringLiteral("<b>42</b> tests")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !setup.shownRows().isEmpty(); }, 10000));
    const QVariantList rows = setup.shownRows();
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap fields = rows.front().toMap().value(QStringLiteral("fields")).toMap();
    EXPECT_EQ(fields.value(QStringLiteral("title")).toString(), QStringLiteral("Build done"));
    EXPECT_EQ(fields.value(QStringLiteral("appName")).toString(), QStringLiteral("Builder"));
    // The markup is gone before it reaches a row.
    EXPECT_EQ(fields.value(QStringLiteral("body")).toString(), QStringLiteral("42 tests"));
}

// A "chat.db" of the test's own that the program's Messages source reads,
// written by a sqlite3 process as the Messages app writes it, with the hub on
// the program's notch.
class MessagesToNotchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result does not matter: the query makes the writer open the database, and the "-wal"
        // file that then appears shows it is in use in write-ahead mode. Waiting for it puts both
        // files in place before the watching starts.
        writer.run(QStringLiteral("SELECT COUNT(*) FROM message;"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(database + u"-wal"_s); }, 5000));
        store().isMessagesNotificationsEnabled.set(true);
        // Under UI tests the shell starts no source; it is started as the shell would.
        manager().startMonitoring();
        // Rows are added only once the watcher runs, so a test sees them arrive and not as part of
        // the first read.
        ASSERT_TRUE(QTest::qWaitFor([this] { return manager().watcher().isWatching(); }, 5000));
    }
    void TearDown() override { manager().stopMonitoring(); }

    NotificationsSettingsStore& store() { return *setup.modules.hub->settings(); }
    MessagesManager& manager() { return *setup.modules.messages->manager(); }
    // A message received now (in nanoseconds since 2001) from the first handle in its one-to-one chat.
    void receive(qint64 rowID, const QString& text)
    {
        // Milliseconds since the start of 2001 in UTC, times 1,000,000, give nanoseconds: one
        // second after it is 1,000 ms, stored as 1,000,000,000.
        const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), utcZone());
        // The row number fills both places marked %1, which ties the message to chat 1 in the same
        // run. The text is put between single quotes as it stands, so it must contain neither a
        // single quote nor a place marker such as %3.
        writer.run(QStringLiteral("INSERT INTO message VALUES (%1, '%2', NULL, %3, 1, 0, NULL, 0, 0);"
                                  "INSERT INTO chat_message_join VALUES (1, %1);")
                .arg(rowID)
                .arg(text)
                .arg(reference.msecsTo(QDateTime::currentDateTimeUtc()) * 1000000));
    }
    // The text lies two maps deep, under "fields" and then "preview". A missing level converts to
    // an empty map or string, so a row without a preview adds an empty entry and the list stays as
    // long as the rows.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const QVariant& row : setup.shownRows()) {
            const QVariantMap fields = row.toMap().value(QStringLiteral("fields")).toMap();
            texts << fields.value(QStringLiteral("preview")).toMap().value(QStringLiteral("text")).toString();
        }
        return texts;
    }

    // The schema is in place before the Messages app opens its database.
    static QString madeDatabase(const testing::TemporaryFolder& folder)
    {
        // Static because it runs while the fixture's members are still being constructed. The
        // connection is a temporary that ends with its statement, before the writer is given the
        // path.
        const QString path = folder.file(QStringLiteral("chat.db"));
        SqliteConnection(path).execute(testing::messagesDatabaseSchema);
        return path;
    }

    // The order carries the setup: the folder gives the path, making the path creates the schema,
    // and the writer and the container then open the finished database. In reverse, the folder
    // goes last, after its users.
    testing::TemporaryFolder folder;
    const QString database = madeDatabase(folder);
    testing::SqliteWriterProcess writer {database};
    testing::NotificationsTestContainer setup {true, {}, database};
};

TEST_F(MessagesToNotchTest, ARowTheMessagesAppAddsShowsInTheNotch)
{
    receive(1, QStringLiteral("Are you coming?"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !setup.shownRows().isEmpty(); }, 10000));
    const QVariantList rows = setup.shownRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().toMap().value(QStringLiteral("fields")).toMap().value(QStringLiteral("title")).toString(),
        QStringLiteral("+15550001"));
    EXPECT_EQ(shownTexts(), QStringList {QStringLiteral("Are you coming?")});

    // A reply sent from this side and a reaction are no notices; the next message joins the queue.
    writer.run(QStringLiteral("INSERT INTO message VALUES (2, 'On my way', NULL, 0, 1, 1, NULL, 0, 0);"
                              "INSERT INTO message VALUES (3, 'Liked', NULL, 0, 1, 0, 'p:0/guid', 0, 0);"));
    // Against the rows receive() writes, row 2 has 1 in the sixth column instead of 0, and row 3
    // has a value in the seventh instead of NULL. This message is written after them, so once it
    // shows, a count of two means neither became a row.
    receive(4, QStringLiteral("<b>Bring</b> the rope"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return setup.shownRows().size() == 2; }, 10000));
    // Unlike a banner's body, a message is plain text, so its angle brackets stay as typed. The
    // older message comes first.
    EXPECT_EQ(shownTexts(), (QStringList {QStringLiteral("Are you coming?"), QStringLiteral("<b>Bring</b> the rope")}));
}

// A UDisks2 mock on a bus of the test's own, a drive monitor over it and the
// hub on the program's notch, ejecting through the monitor.
class DriveToNotchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        // A separate process answers under the UDisks2 name on the private bus, so the real volume
        // source can be used without any hardware.
        udisks = std::make_unique<testing::DBusMock>(bus.address(),
            testing::DBusMock::Template {
                QStringLiteral(LARKSPIRE_UDISKS2_TEMPLATE), QStringLiteral("org.freedesktop.UDisks2")});
        ASSERT_TRUE(udisks->isRunning());
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            bus.address(), QStringLiteral("hub-drives-") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
        monitor = std::make_unique<ExternalDrivesMonitor>(std::make_unique<UDisksVolumeSource>(*connection));
        NotchNotificationsEventsHandler::Dependencies dependencies = setup.hubDependencies();
        // Hub and monitor need each other: the hub ejects through the monitor, and the monitor
        // reports drives to the hub. Both callbacks look the other up through the fixture when
        // called, so the hub can be built first.
        dependencies.ejectVolume = [this](const QUrl& volume) { monitor->ejectDrive(volume); };
        hub = std::make_unique<NotchNotificationsEventsHandler>(std::move(dependencies));
        // Set before monitoring starts, so that no drive event comes while there is no hub to take
        // it.
        monitor->onDriveEvent = [this](const ExternalDriveModel& drive) { hub->handleExternalDriveEvent(drive); };
        monitor->startMonitoring();
        // Until the monitor holds UDisks2's objects.
        ASSERT_TRUE(testing::handleWhatCameBefore(*connection, QStringLiteral("org.freedesktop.UDisks2")));
    }

    void TearDown() override
    {
        // The monitor's callback uses the hub, so the two are reset back to back with no event
        // handling in between.
        hub.reset();
        monitor.reset();
        if (connection) {
            QDBusConnection::disconnectFromBus(connection->name());
        }
    }

    // Calls the mock's own test interface, through which drives are made and mounted, not the
    // UDisks2 interface the program uses. The reply is returned because the callers need the
    // object paths in it.
    QDBusMessage control(const QString& method, const QVariantList& arguments)
    {
        return udisks->call(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("com.larkspire.Test.UDisks2"),
            method, arguments);
    }

    // The drive notice on screen; null when none is.
    const ExternalDriveNoticeModel* shownDrive()
    {
        // The notch works through a queue, so it has to settle before its content means anything.
        // The returned pointer belongs to the content on screen; ask again after events have run
        // instead of keeping it.
        setup.settle();
        const NotchContentPointer& shown = setup.notch().notchModel().temporaryNotificationContent;
        // The cast gives null for an empty notch and for other content alike, so callers need only
        // one check.
        const auto* drive = dynamic_cast<const ExternalDriveNotchContent*>(shown.get());
        return drive ? &drive->model() : nullptr;
    }

    testing::PrivateSessionBus bus {testing::PrivateSessionBus::Activation::none};
    std::unique_ptr<testing::DBusMock> udisks;
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<ExternalDrivesMonitor> monitor;
    testing::TemporaryFolder folder;
    testing::NotificationsTestContainer setup;
    std::unique_ptr<NotchNotificationsEventsHandler> hub;
};

TEST_F(DriveToNotchTest, AMountedStickShowsAndItsEjectButtonEjectsIt)
{
    const QVariantMap stick {{QStringLiteral("Removable"), true}, {QStringLiteral("Ejectable"), true}};
    // The mock names the new drive's object path, which the block below needs to belong to it. If
    // the reply holds no such path, the string stays empty.
    const QString drive = control(QStringLiteral("AddDrive"), {QStringLiteral("stick"), stick, false})
                              .arguments()
                              .value(0)
                              .value<QDBusObjectPath>()
                              .path();
    const QString block = control(QStringLiteral("AddBlock"),
        {QStringLiteral("stick"), QVariant::fromValue(QDBusObjectPath(drive)),
            QVariantMap {{QStringLiteral("IdLabel"), QStringLiteral("Holiday")}}, false, QStringList()})
                              .arguments()
                              .value(0)
                              .value<QDBusObjectPath>()
                              .path();
    // The folder is made before it is announced, so the mount point exists when the program hears
    // of it.
    QDir(folder.path()).mkpath(QStringLiteral("stick"));
    // Comes last: until now the block has no mount point, and this step turns it into a mounted
    // volume worth a notice.
    control(QStringLiteral("SetMountPoints"),
        {QVariant::fromValue(QDBusObjectPath(block)), QStringList {folder.file(QStringLiteral("stick"))}});

    ASSERT_TRUE(QTest::qWaitFor([this] { return shownDrive() != nullptr; }, 5000));
    const ExternalDriveNoticeModel* connected = shownDrive();
    EXPECT_EQ(connected->name(), QStringLiteral("Holiday"));
    ASSERT_TRUE(connected->showsEjectButton());
    // The button's own command, as the view calls it.
    QMetaObject::invokeMethod(const_cast<ExternalDriveNoticeModel*>(connected), "eject");

    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // Fetched anew on each pass, since the notice read before the eject may have been
            // replaced by now.
            const ExternalDriveNoticeModel* shown = shownDrive();
            return shown
                && shown->subtitleKey() == QStringLiteral("settings.notifications.externalDrives.safeToDisconnect");
        },
        5000));
    // Once the drive is safe to disconnect there is nothing left to eject, so the button has to be
    // gone.
    EXPECT_FALSE(shownDrive()->showsEjectButton());
}

} // namespace
} // namespace larkspire
