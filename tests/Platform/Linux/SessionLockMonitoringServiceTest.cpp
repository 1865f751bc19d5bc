/*
 * Checks how the service merges two sources of lock state, logind's hint for the session and
 * GNOME's screen saver, into one reported value. The sources sit on separate private buses, with a
 * connection for each. Tests change a source through its mock and follow the reports in a vector,
 * where both the number and the order of entries matter.
 */
#include "Platform/Linux/SessionLockMonitoringService.h"

#include "Support/DBusMock.h"
#include "Support/LogindSessionMock.h"
#include "Support/PrivateSessionBus.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::DBusMock;

const QString screenSaverPath = QStringLiteral("/org/gnome/ScreenSaver");
const QString screenSaverInterface = QStringLiteral("org.gnome.ScreenSaver");

// logind on one private bus, GNOME's screen saver on another.
class SessionLockMonitoringServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemBus.isRunning() && sessionBus.isRunning());
        ASSERT_TRUE(logind.isRunning() && screenSaver.isRunning()) << "python3-dbusmock's templates did not start";
        // The same id as the mocked session's, set before the service is made. It holds for the
        // whole process, so TearDown removes it.
        qputenv("XDG_SESSION_ID", "c3");
        systemConnection = QDBusConnection::connectToBus(systemBus.address(), QUuid::createUuid().toString());
        sessionConnection = QDBusConnection::connectToBus(sessionBus.address(), QUuid::createUuid().toString());
        service = std::make_unique<SessionLockMonitoringService>(systemConnection, sessionConnection);
        QObject::connect(
            service.get(), &LockScreenMonitoring::lockStateChanged, [this](bool locked) { reports.push_back(locked); });
    }

    void TearDown() override
    {
        // The service goes before the connections it was given.
        service.reset();
        QDBusConnection::disconnectFromBus(systemConnection.name());
        QDBusConnection::disconnectFromBus(sessionConnection.name());
        qunsetenv("XDG_SESSION_ID");
    }

    void setLockedHint(bool locked) { ASSERT_TRUE(logind.setLockedHint(locked)); }

    void setScreenSaverActive(bool active)
    {
        const QDBusMessage reply
            = screenSaver.call(screenSaverPath, screenSaverInterface, QStringLiteral("SetActive"), {active});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    bool lastReportBecomes(bool locked)
    {
        return QTest::qWaitFor([&] { return !reports.empty() && reports.back() == locked; }, 5000);
    }

    // The buses stand before the mocks, whose initialisers need their addresses; destruction runs
    // the other way, mocks first.
    testing::PrivateSessionBus systemBus;
    testing::PrivateSessionBus sessionBus;
    testing::LogindSessionMock logind {systemBus.address(), QStringLiteral("c3")};
    DBusMock screenSaver {sessionBus.address(),
        DBusMock::Template {QStringLiteral("gnome_screensaver"), QStringLiteral("org.gnome.ScreenSaver")}};
    QDBusConnection systemConnection {QString()};
    QDBusConnection sessionConnection {QString()};
    std::unique_ptr<SessionLockMonitoringService> service;
    std::vector<bool> reports;
};

TEST_F(SessionLockMonitoringServiceTest, LockedWhileEitherTheSessionIsLockedOrTheScreenSaverIsActive)
{
    setLockedHint(true);
    service->startMonitoring();
    // The session's hint and the screen saver's state, in either order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, 5000));
    // Only the last of the two counts: the first may be sent before the other source has answered.
    EXPECT_TRUE(reports.back());
    setScreenSaverActive(true);
    // Messages on two buses have no order between them, so each change is waited for before the
    // next is made. That fixes the places: reports[2] belongs to the screen saver's start (locked
    // or active: true), reports[3] to the hint's end (unlocked but active: still true).
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 3; }, 5000));
    setLockedHint(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 4; }, 5000));
    // The screen saver holds the lock meanwhile.
    EXPECT_TRUE(reports[2] && reports[3]);

    // Now neither source holds the lock, so the merged value falls to false.
    setScreenSaverActive(false);
    EXPECT_TRUE(lastReportBecomes(false));
}

TEST_F(SessionLockMonitoringServiceTest, ReportsNothingOfWhatHappensWhileStopped)
{
    service->startMonitoring();
    // Both starting reports must be in before the stop, or the count of four below would not hold.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, 5000));
    service->stopMonitoring();
    ASSERT_TRUE(logind.lock());
    setScreenSaverActive(true);
    // Switched off again so that the restart reads an inactive screen saver; left on, it would
    // rightly report true.
    setScreenSaverActive(false);

    // A restart's first reports come after anything sent while stopped.
    service->startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 4; }, 5000));
    // Two reports from the first start and two from the second. One that slipped through while
    // stopped would stand before the restart's and show as a true or as an extra entry.
    EXPECT_EQ(reports, (std::vector<bool> {false, false, false, false}));
}

} // namespace
} // namespace larkspire
