/*
 * Starts the real executable as a second process while the test plays the instance already
 * running. The fixture holds the instance lock and offers a private session bus; a test that wants
 * an answering instance also registers the application service there. The second start is then
 * judged by its exit code, its error output and the number of activations that reached the
 * service.
 */
#include "Platform/Linux/SessionBusApplicationService.h"
#include "Platform/Linux/SingleInstanceLock.h"

#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A second start of the real program while the test plays the running instance:
// the test holds the instance lock and, when asked to, serves the bus name.
class SecondStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        ASSERT_TRUE(lock.tryAcquire());
    }

    // Qt keeps connections by name, so without this the next test would get the old connection to
    // a bus that is gone.
    void TearDown() override { QDBusConnection::disconnectFromBus(connectionName); }

    QDBusConnection instanceConnection() { return QDBusConnection::connectToBus(bus.address(), connectionName); }

    // Runs the program to its end, serving the bus meanwhile; its exit code.
    int runSecondStart(const QString& runtimeFolder = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        // By default the second start looks in the folder where the fixture holds larkspire.lock.
        // Another folder makes it miss that lock.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.isEmpty() ? folder.path() : runtimeFolder);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(environment);
        // Set up before the start, so that an early end cannot be missed.
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
        // The wait runs the event loop, and the service needs that loop to answer the second
        // process. Blocking on the process instead would leave its call unanswered.
        EXPECT_TRUE(finished.wait(20000));
        errorOutput = second.readAllStandardError();
        // A crash has no meaningful exit code; -1 keeps it apart from the expected 0 and 1.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    const QString connectionName = QStringLiteral("running-instance");
    testing::PrivateSessionBus bus;
    testing::TemporaryFolder folder;
    SingleInstanceLock lock {folder.file(QStringLiteral("larkspire.lock"))};
    QProcess second;
    QByteArray errorOutput;
};

TEST_F(SecondStartTest, AsksTheRunningInstanceToShowItselfAndEndsWithSuccess)
{
    int activations = 0;
    SessionBusApplicationService service(instanceConnection(), [&activations] { ++activations; });
    ASSERT_EQ(service.registerOnBus(), SessionBusApplicationService::Registration::registered);

    EXPECT_EQ(runSecondStart(), 0) << errorOutput.constData();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(errorOutput.contains("already running")) << errorOutput.constData();
}

TEST_F(SecondStartTest, TheBusNameDecidesWhenTheLockFileIsNotWhereTheRunningInstanceKeepsIt)
{
    int activations = 0;
    SessionBusApplicationService service(instanceConnection(), [&activations] { ++activations; });
    ASSERT_EQ(service.registerOnBus(), SessionBusApplicationService::Registration::registered);

    testing::TemporaryFolder otherRuntimeFolder; // another XDG_RUNTIME_DIR, or the lock file removed
    // The other folder holds no lock file, so the lock cannot stop the second start; only the bus
    // name is left to show that an instance runs.
    EXPECT_EQ(runSecondStart(otherRuntimeFolder.path()), 0) << errorOutput.constData();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(errorOutput.contains("already running")) << errorOutput.constData();
}

TEST_F(SecondStartTest, SaysSoAndFailsWhenTheRunningInstanceDoesNotAnswer)
{
    // The fixture holds the lock but no service is registered, so the second start finds an
    // instance that it cannot reach.
    EXPECT_EQ(runSecondStart(), 1);
    EXPECT_TRUE(errorOutput.contains("already running, but")) << errorOutput.constData();
}

TEST_F(SecondStartTest, OnlyOneInstanceOwnsTheBusName)
{
    SessionBusApplicationService first(instanceConnection(), [] { });
    ASSERT_EQ(first.registerOnBus(), SessionBusApplicationService::Registration::registered);
    // Asking for the fixture's connection name would return the first service's own connection, so
    // the rival needs a name of its own.
    const QString otherName = QStringLiteral("other-instance");
    {
        SessionBusApplicationService other(QDBusConnection::connectToBus(bus.address(), otherName), [] { });
        EXPECT_EQ(other.registerOnBus(), SessionBusApplicationService::Registration::nameTaken);
    }
    // Comes after the block, so the rival service is gone before its connection is closed.
    QDBusConnection::disconnectFromBus(otherName);
}

} // namespace
} // namespace larkspire
