/*
 * Runs the watcher against a mocked screen saver on a private bus, once for the freedesktop
 * service and once for GNOME's. The fixture makes the watcher but does not start it, so a test
 * chooses whether the service or the watcher comes first. Reports collect in a vector, and the
 * tests wait for the last one to take the expected value.
 */
#include "Platform/Linux/ScreenSaverActivityWatcher.h"

#include "Support/DBusMock.h"
#include "Support/PrivateSessionBus.h"

#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

using testing::DBusMock;

// A screen saver service on the test's own session bus: GetActive answers, and
// SetActive changes the state and announces it.
class ScreenSaverActivityWatcherTest : public ::testing::TestWithParam<ScreenSaverActivityWatcher::Service> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        // Qt keeps connections by name for the whole process, so a fresh name keeps one test from
        // getting another's connection.
        connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
        watcher = std::make_unique<ScreenSaverActivityWatcher>(connection, service());
        // Stores the state the watcher holds as it reports, since isActive() is read inside the
        // handler.
        QObject::connect(watcher.get(), &ScreenSaverActivityWatcher::activityReported,
            [this] { reports.push_back(watcher->isActive()); });
    }

    void TearDown() override
    {
        // The watcher goes first, while its connection is still open.
        watcher.reset();
        screenSaver.reset();
        QDBusConnection::disconnectFromBus(connection.name());
    }

    static const ScreenSaverActivityWatcher::Service& service() { return GetParam(); }

    // Starts the mock and gives it its two methods by way of dbusmock's AddMethod: name, input
    // signature, output signature, Python body. SetActive is what first stores self.active, the
    // value GetActive returns, so the call at the end gives the service its state.
    void startScreenSaver(bool active)
    {
        screenSaver = std::make_unique<DBusMock>(
            bus.address(), DBusMock::Object {service().name, service().path, service().interface});
        ASSERT_TRUE(screenSaver->isRunning()) << "python3-dbusmock did not start";
        const QString interface = QString::fromLatin1(DBusMock::mockInterface);
        const QList<QStringList> methods {
            {QStringLiteral("GetActive"), QString(), QStringLiteral("b"), QStringLiteral("ret = self.active")},
            {QStringLiteral("SetActive"), QStringLiteral("b"), QString(),
                QStringLiteral("self.active = args[0]; self.EmitSignal('', 'ActiveChanged', 'b', args)")},
        };
        for (const QStringList& method : methods) {
            const QDBusMessage added = screenSaver->call(service().path, interface, QStringLiteral("AddMethod"),
                {service().interface, method[0], method[1], method[2], method[3]});
            ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
        }
        setActive(active);
    }

    void setActive(bool active)
    {
        const QDBusMessage reply
            = screenSaver->call(service().path, service().interface, QStringLiteral("SetActive"), {active});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    // Looks at the last report only, so repeated or passing ones do no harm. A matching report
    // that is already there ends the wait at once: a test must see the opposite value first to
    // prove a change.
    bool lastReportBecomes(bool active)
    {
        return QTest::qWaitFor([&] { return !reports.empty() && reports.back() == active; }, 5000);
    }

    // Declared first and so destroyed last, after what connects to it.
    testing::PrivateSessionBus bus;
    QDBusConnection connection {QString()};
    std::unique_ptr<DBusMock> screenSaver;
    std::unique_ptr<ScreenSaverActivityWatcher> watcher;
    std::vector<bool> reports;
};

TEST_P(ScreenSaverActivityWatcherTest, ReadsTheStateAtStartAndFollowsItsChanges)
{
    startScreenSaver(true);
    watcher->start();
    EXPECT_TRUE(lastReportBecomes(true));

    setActive(false);
    EXPECT_TRUE(lastReportBecomes(false));
    setActive(true);
    EXPECT_TRUE(lastReportBecomes(true));
}

TEST_P(ScreenSaverActivityWatcherTest, AServiceThatLeavesTheBusWhileActiveCountsAsInactive)
{
    startScreenSaver(true);
    watcher->start();
    // Without this wait, the false below could be an early report and not the answer to the
    // service's going.
    ASSERT_TRUE(lastReportBecomes(true));

    // Nobody calls SetActive(false), so the watcher can learn of the end only from the service's
    // absence.
    screenSaver->stop();
    EXPECT_TRUE(lastReportBecomes(false));
}

TEST_P(ScreenSaverActivityWatcherTest, AServiceThatComesLaterIsFollowed)
{
    // Nothing owns the service's name yet, so the watcher has to notice its arrival.
    watcher->start();
    startScreenSaver(false);
    setActive(true);
    EXPECT_TRUE(lastReportBecomes(true));
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScreenSaverActivityWatcherTest,
    ::testing::Values(ScreenSaverActivityWatcher::freedesktop(), ScreenSaverActivityWatcher::gnome()),
    [](const auto& parameter) {
        // The service's own name has dots, which a test name cannot hold.
        return parameter.param.name.contains(QLatin1String("gnome")) ? std::string("Gnome")
                                                                     : std::string("Freedesktop");
    });

} // namespace
} // namespace larkspire
