/*
 * Checks how the session's lock state is read from logind and followed. The watcher finds the
 * session by the id in the environment or by process, reads its state on start, and then listens
 * to property changes and to the Lock and Unlock signals. Most tests use a logind mock on a
 * private bus and record the lock state at each report. The order of messages matters: several
 * tests send a later message whose effect is visible, to prove that an earlier one has already
 * been handled. The last test uses a small logind of its own to put a stale answer behind a newer
 * signal.
 */
#include "Platform/Linux/LogindSessionLockWatcher.h"

#include "Support/LogindSessionMock.h"
#include "Support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

// logind on a bus of the test's own, standing in for the system bus, with our session "c7".
class LogindSessionLockWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(logind.isRunning()) << "python3-dbusmock's logind template did not start";
        qputenv("XDG_SESSION_ID", "c7");
        connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
        // Built but not started, so that a test can first arrange the state that the initial
        // reading should find.
        watcher = std::make_unique<LogindSessionLockWatcher>(connection);
        // Each report is recorded, including one that repeats the previous state. Several tests
        // compare this whole list.
        QObject::connect(watcher.get(), &LogindSessionLockWatcher::lockStateReported,
            [this] { reports.push_back(watcher->isLocked()); });
    }

    void TearDown() override
    {
        watcher.reset();
        QDBusConnection::disconnectFromBus(connection.name());
        qunsetenv("XDG_SESSION_ID");
    }

    // Looks only at the latest report, so it returns at once if that already matches. To observe a
    // change, a test has to wait for the opposite value first.
    bool lastReportBecomes(bool locked)
    {
        return QTest::qWaitFor([&] { return !reports.empty() && reports.back() == locked; }, 5000);
    }

    // Members are built in the order they are declared, and the mock below needs the address of a
    // running bus.
    testing::PrivateSessionBus bus;
    testing::LogindSessionMock logind {bus.address(), QStringLiteral("c7")};
    QDBusConnection connection {QString()};
    std::unique_ptr<LogindSessionLockWatcher> watcher;
    std::vector<bool> reports;
};

TEST_F(LogindSessionLockWatcherTest, ReadsTheLockedHintOfTheSessionThatTheEnvironmentNames)
{
    ASSERT_TRUE(logind.setLockedHint(true));
    watcher->start();
    EXPECT_TRUE(lastReportBecomes(true));
    EXPECT_EQ(watcher->sessionPath(), logind.sessionPath());
}

TEST_F(LogindSessionLockWatcherTest, FollowsTheLockedHintAndTheLockAndUnlockSignals)
{
    watcher->start();
    // The first reading has to be in before anything changes; otherwise the next report could come
    // from that reading instead of from a signal.
    ASSERT_TRUE(lastReportBecomes(false));

    ASSERT_TRUE(logind.setLockedHint(true));
    EXPECT_TRUE(lastReportBecomes(true));
    ASSERT_TRUE(logind.setLockedHint(false));
    EXPECT_TRUE(lastReportBecomes(false));
    // The hint was just set back to false and the mock's lock() does not raise it, so this report
    // must come from the Lock signal itself.
    ASSERT_TRUE(logind.lock());
    EXPECT_TRUE(lastReportBecomes(true));
    ASSERT_TRUE(logind.unlock());
    EXPECT_TRUE(lastReportBecomes(false));
}

TEST_F(LogindSessionLockWatcherTest, WithoutASessionIdFindsTheSessionOfTheProcess)
{
    // Undoes what SetUp put in place, leaving the lookup by process as the way to the session.
    qunsetenv("XDG_SESSION_ID");
    ASSERT_TRUE(logind.answerSessionByProcess());
    ASSERT_TRUE(logind.setLockedHint(true));

    watcher->start();
    EXPECT_TRUE(lastReportBecomes(true));
    EXPECT_EQ(watcher->sessionPath(), logind.sessionPath());
}

TEST_F(LogindSessionLockWatcherTest, ReportsNothingWhileStoppedAndReadsTheStateAgainWhenStarted)
{
    watcher->start();
    ASSERT_TRUE(lastReportBecomes(false));
    watcher->stop();
    // Sent while nobody listens. The hint stays false, so a true in the list could only come from
    // this signal having got through.
    ASSERT_TRUE(logind.lock());

    watcher->start();
    // The first start gave one report, so the second entry belongs to the restart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, 5000));
    // The lock sent while stopped never arrived: the first report after the restart is the hint.
    EXPECT_EQ(reports, (std::vector<bool> {false, false}));
}

TEST_F(LogindSessionLockWatcherTest, ASessionSignalThatAnotherClientSendsDoesNotCount)
{
    watcher->start();
    ASSERT_TRUE(lastReportBecomes(false));
    const QString name = QStringLiteral("foreign-lock");
    {
        // This second connection is a separate client to the bus. Its signal has the same path,
        // interface and member as logind's own, so only the sender tells them apart.
        QDBusConnection foreign = QDBusConnection::connectToBus(bus.address(), name);
        ASSERT_TRUE(foreign.isConnected());
        ASSERT_TRUE(foreign.send(QDBusMessage::createSignal(
            logind.sessionPath(), QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"))));
        // The bus answers this client only after it has passed the signal on.
        const QDBusMessage ping = foreign.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.Peer"),
            QStringLiteral("Ping")));
        ASSERT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
    }
    // The block above has already released its copy, so giving up the name here really closes the
    // connection.
    QDBusConnection::disconnectFromBus(name);

    // logind's own signal comes after the foreign one: once it is reported, the foreign one has been handled.
    ASSERT_TRUE(logind.unlock());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, 5000));
    // The first false is the initial reading and the second is logind's Unlock. Had the foreign
    // Lock counted, a true would stand after the first entry.
    EXPECT_EQ(reports, (std::vector<bool> {false, false}));
}

// A logind of the test's own whose session, asked for a reading, first signals
// a change and then answers with the value from before it: a reading asked for
// before a change and answered after the change's signal.
class LogindWithAReadingBehindItsSignal final : public QDBusVirtualObject {
public:
    static inline const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c7");

    explicit LogindWithAReadingBehindItsSignal(QDBusConnection connection) : connection_(std::move(connection)) { }

    QString introspect(const QString&) const override { return {}; }

    // Returning false tells Qt that the message was not handled, so the caller gets an error
    // reply. GetSession is answered with the one session path, whichever id is asked for.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.member() == u"GetSession") {
            return connection_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath))));
        }
        if (message.member() != u"Get") {
            return false;
        }
        // The arguments of Get are the interface and then the property name, so the signal names
        // whichever property is being read.
        const QString property = message.arguments().value(1).toString();
        QDBusMessage changed = QDBusMessage::createSignal(
            sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        // The signal says true and the reply that follows says false. Both leave on the same
        // connection, and D-Bus keeps their order, so the watcher receives the newer value first
        // and the older one last.
        changed << QStringLiteral("org.freedesktop.login1.Session") << QVariantMap {{property, true}} << QStringList();
        return connection_.send(changed)
            && connection_.send(message.createReply(QVariant::fromValue(QDBusVariant(false))));
    }

private:
    QDBusConnection connection_;
};

TEST(LogindSessionLockWatcherOrderTest, AReadingAnsweredAfterASignalDoesNotUndoIt)
{
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QString serviceName = QStringLiteral("logind-behind");
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), serviceName);
    LogindWithAReadingBehindItsSignal logind(service);
    // SubPath lets one object answer both for the manager at this path and for the session below
    // it. It is registered before the service name is claimed, so whoever finds the name also
    // finds the object.
    ASSERT_TRUE(
        service.registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), &logind, QDBusConnection::SubPath));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.login1")));
    qputenv("XDG_SESSION_ID", "c7");
    const QString watcherName = QStringLiteral("watcher-behind");
    {
        LogindSessionLockWatcher watcher(QDBusConnection::connectToBus(bus.address(), watcherName));
        std::vector<bool> reports;
        std::vector<bool> activity;
        QObject::connect(
            &watcher, &LogindSessionLockWatcher::lockStateReported, [&] { reports.push_back(watcher.isLocked()); });
        QObject::connect(&watcher, &LogindSessionLockWatcher::sessionActivityReported,
            [&](bool isActive) { activity.push_back(isActive); });
        watcher.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty() && !activity.empty(); }, 5000));
        // A lock sent after the stale readings: once it is reported, they have been handled.
        ASSERT_TRUE(service.send(QDBusMessage::createSignal(LogindWithAReadingBehindItsSignal::sessionPath,
            QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2 && reports.back(); }, 5000));
        // The first true comes from the change signal and the second from the Lock sent above. If
        // the late reply counted, a false would appear in the list.
        EXPECT_EQ(reports, (std::vector<bool> {true, true}));
        // The activity property is read the same way, so its late false must be dropped as well,
        // leaving the single report from the signal.
        EXPECT_EQ(activity, (std::vector<bool> {true}));
    }
    QDBusConnection::disconnectFromBus(watcherName);
    // The virtual object lives on this function's stack, so it is taken off the bus before it goes
    // out of scope.
    service.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    QDBusConnection::disconnectFromBus(serviceName);
    qunsetenv("XDG_SESSION_ID");
}

} // namespace
} // namespace larkspire
