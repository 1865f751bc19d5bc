#include "Platform/Linux/LogindSessionLockWatcher.h"

#include "Support/DBusMock.h"
#include "Support/PrivateSessionBus.h"

#include <QDBusObjectPath>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace larkspire {
namespace {

using testing::DBusMock;

const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c7");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// logind on a bus of the test's own, standing in for the system bus, with our session "c7".
class LogindSessionLockWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(logind.isRunning()) << "python3-dbusmock's logind template did not start";
        const QDBusMessage added
            = logind.call(managerPath, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddSession"),
                {QStringLiteral("c7"), QStringLiteral("seat0"), static_cast<uint>(getuid()), QStringLiteral("tester"),
                    true});
        ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
        qputenv("XDG_SESSION_ID", "c7");
        connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
        watcher = std::make_unique<LogindSessionLockWatcher>(connection);
        QObject::connect(watcher.get(), &LogindSessionLockWatcher::lockStateReported,
            [this] { reports.push_back(watcher->isLocked()); });
    }

    void TearDown() override
    {
        watcher.reset();
        QDBusConnection::disconnectFromBus(connection.name());
        qunsetenv("XDG_SESSION_ID");
    }

    void callSession(const QString& method, const QVariantList& arguments = {})
    {
        const QDBusMessage reply = logind.call(sessionPath, sessionInterface, method, arguments);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    bool lastReportBecomes(bool locked)
    {
        return QTest::qWaitFor([&] { return !reports.empty() && reports.back() == locked; }, 5000);
    }

    testing::PrivateSessionBus bus;
    DBusMock logind {
        bus.address(), DBusMock::Template {QStringLiteral("logind"), QStringLiteral("org.freedesktop.login1")}};
    QDBusConnection connection {QString()};
    std::unique_ptr<LogindSessionLockWatcher> watcher;
    std::vector<bool> reports;
};

TEST_F(LogindSessionLockWatcherTest, ReadsTheLockedHintOfTheSessionThatTheEnvironmentNames)
{
    callSession(QStringLiteral("SetLockedHint"), {true});
    watcher->start();
    EXPECT_TRUE(lastReportBecomes(true));
    EXPECT_EQ(watcher->sessionPath(), sessionPath);
}

TEST_F(LogindSessionLockWatcherTest, FollowsTheLockedHintAndTheLockAndUnlockSignals)
{
    watcher->start();
    ASSERT_TRUE(lastReportBecomes(false));

    callSession(QStringLiteral("SetLockedHint"), {true});
    EXPECT_TRUE(lastReportBecomes(true));
    callSession(QStringLiteral("SetLockedHint"), {false});
    EXPECT_TRUE(lastReportBecomes(false));
    callSession(QStringLiteral("Lock"));
    EXPECT_TRUE(lastReportBecomes(true));
    callSession(QStringLiteral("Unlock"));
    EXPECT_TRUE(lastReportBecomes(false));
}

TEST_F(LogindSessionLockWatcherTest, WithoutASessionIdFindsTheSessionOfTheProcess)
{
    qunsetenv("XDG_SESSION_ID");
    const QDBusMessage added
        = logind.call(managerPath, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddMethod"),
            {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"), QStringLiteral("u"),
                QStringLiteral("o"), QStringLiteral("ret = dbus.ObjectPath('%1')").arg(sessionPath)});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    callSession(QStringLiteral("SetLockedHint"), {true});

    watcher->start();
    EXPECT_TRUE(lastReportBecomes(true));
    EXPECT_EQ(watcher->sessionPath(), sessionPath);
}

TEST_F(LogindSessionLockWatcherTest, ReportsNothingWhileStoppedAndReadsTheStateAgainWhenStarted)
{
    watcher->start();
    ASSERT_TRUE(lastReportBecomes(false));
    watcher->stop();
    callSession(QStringLiteral("Lock"));

    watcher->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, 5000));
    // The lock sent while stopped never arrived: the first report after the restart is the hint.
    EXPECT_EQ(reports, (std::vector<bool> {false, false}));
}

} // namespace
} // namespace larkspire
