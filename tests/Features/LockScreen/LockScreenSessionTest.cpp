/*
 * Runs the lock screen from logind's signals to the sound server. The fixture starts a private
 * bus, a logind mock and a PulseAudio server, then builds the monitoring service and
 * LockScreenManager over them. A signal on the bus becomes a report from the service; the manager
 * applies it in a scheduled task, updates its flags, asks for a sound and publishes an event. News
 * arrives through the event loop, so the tests wait for a flag, or drain the queue when they
 * expect no change.
 */
#include "Features/LockScreen/LockScreenSoundPlayer.h"

#include "Core/LockScreen/LockScreenManager.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "Platform/Linux/SessionLockMonitoringService.h"
#include "Support/DBusOrder.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/LogindSessionMock.h"
#include "Support/PendingTaskScheduler.h"
#include "Support/PrivateSessionBus.h"
#include "Support/PulseAudioServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Counts what it is asked to play and hands it on to the real sounds.
class CountedLockSounds final : public LockScreenSoundPlaying {
public:
    explicit CountedLockSounds(LockScreenSoundPlaying& sounds) : sounds_(sounds) { }
    void playLock() override
    {
        // Counted before it is handed on, so the number stands for requests, whether or not a
        // sound is heard.
        ++locks;
        sounds_.playLock();
    }
    void playUnlock() override
    {
        ++unlocks;
        sounds_.playUnlock();
    }
    int locks = 0;
    int unlocks = 0;

private:
    // Only a reference: the wrapped player has to outlive this object, which is why the fixture
    // declares `sounds` before `counted`.
    LockScreenSoundPlaying& sounds_;
};

// The manager as the program builds it, over logind on a bus of the test's own
// (our session "c5"), playing its sounds into a PulseAudio null sink.
class LockScreenSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(logind.isRunning()) << "python3-dbusmock's logind template did not start";
        ASSERT_TRUE(pulse.isRunning()) << "pulseaudio did not start";
        pulse.pointAtIt();
        // Has to be the id the logind mock was given, or the service would look for a session the
        // mock does not have. TearDown removes it again, so it does not leak into later tests of
        // the same process.
        qputenv("XDG_SESSION_ID", "c5");
        // Qt hands back the existing connection when a name is already taken, so a fixed name
        // could tie one test to the bus of another. A new UUID rules that out.
        connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
        service = std::make_unique<SessionLockMonitoringService>(connection, connection);
        manager = std::make_unique<LockScreenManager>(
            *service, managerTasks, defaults, LockScreenManager::standardUnlockCollapseDelay);
        // Set before monitoring starts, so that a sound asked for by an early report would be
        // counted too.
        manager->setSoundPlayer(&counted);
        // An empty event is skipped, so `seen` holds real events only, each with the milliseconds
        // since the clock was started.
        events = manager->event.subscribe(manager.get(), [this](const std::optional<LockScreenEvent>& event) {
            if (event) {
                seen.emplace_back(*event, clock.elapsed());
            }
        });
        // The spy has to exist before monitoring starts. Its wait() answers to a signal that
        // arrives during the wait, so the first report must come through the event loop.
        QSignalSpy firstReport(service.get(), &LockScreenMonitoring::lockStateChanged);
        clock.start();
        manager->startMonitoring();
        // The session is found and its state read before the test acts.
        ASSERT_TRUE(firstReport.wait(5000));
    }

    void TearDown() override
    {
        // The manager was built on the service and the service on the connection, so they go in
        // the reverse order.
        manager.reset();
        service.reset();
        QDBusConnection::disconnectFromBus(connection.name());
        qunsetenv("XDG_SESSION_ID");
    }

    // Runs the event loop while it polls the condition, and returns false after 5 s. It does not
    // fail the test itself, so callers wrap it in an assertion.
    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
    // What logind and others sent the manager's connection before now is in; the manager applies it
    // a turn later.
    bool handleWhatCameIn()
    {
        // The order matters: first the messages are received, which may queue tasks, and then the
        // queue has to run empty. Checking the queue first could find it empty too early.
        return testing::handleWhatCameBefore(connection, QStringLiteral("org.freedesktop.login1"))
            && waitFor([this] { return managerTasks.pendingCount() == 0; });
    }
    int sinkInputs() const
    {
        // The short list has one line per stream. Skipping empty parts makes empty output count as
        // 0 and ignores the piece after the last newline.
        return int(pulse.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                .split(u'\n', Qt::SkipEmptyParts)
                .size());
    }
    // A signal on the session's path from a connection that is not logind's.
    bool sendLockAsSomeoneElse() const
    {
        // dbus-send opens a connection of its own, so the signal has the right path and name but
        // another sender. An exit code of 0 means it was sent.
        return QProcess::execute(QStringLiteral("dbus-send"),
                   {QStringLiteral("--bus=") + bus.address(), QStringLiteral("--type=signal"), logind.sessionPath(),
                       QStringLiteral("org.freedesktop.login1.Session.Lock")})
            == 0;
    }
    bool sendInactiveAsSomeoneElse() const
    {
        // gdbus reads these arguments as GVariant text: the interface, the changed properties and
        // the invalidated names. An empty array has no type of its own, hence the `@as`.
        return QProcess::execute(QStringLiteral("gdbus"),
                   {QStringLiteral("emit"), QStringLiteral("--address"), bus.address(), QStringLiteral("--object-path"),
                       logind.sessionPath(), QStringLiteral("--signal"),
                       QStringLiteral("org.freedesktop.DBus.Properties.PropertiesChanged"),
                       QStringLiteral("'org.freedesktop.login1.Session'"), QStringLiteral("{'Active': <false>}"),
                       QStringLiteral("@as []")})
            == 0;
    }

    // Members are built from top to bottom and destroyed in reverse. The mock needs the bus
    // address, managerTasks wraps the scheduler, and the player takes the playback and the
    // defaults, so reordering them would hand out objects that are not built yet.
    testing::PrivateSessionBus bus;
    testing::LogindSessionMock logind {bus.address(), QStringLiteral("c5")};
    testing::PulseAudioServer pulse;
    // A placeholder until SetUp assigns the real connection, as QDBusConnection has no default
    // constructor.
    QDBusConnection connection {QString()};
    EventLoopScheduler scheduler;
    testing::PendingTaskScheduler managerTasks {scheduler};
    testing::InMemoryUserDefaults defaults;
    OnDemandSoundFilePlayback playback {QStringLiteral(LARKSPIRE_SOUND_MODULE)};
    LockScreenSoundPlayer sounds {playback, defaults, QStringLiteral(LARKSPIRE_LOCK_SOUNDS_FOLDER)};
    CountedLockSounds counted {sounds};
    std::unique_ptr<SessionLockMonitoringService> service;
    std::unique_ptr<LockScreenManager> manager;
    Subscription events;
    QElapsedTimer clock;
    std::vector<std::pair<LockScreenEvent, qint64>> seen;
};

TEST_F(LockScreenSessionTest, ALockAndAnUnlockPlayOneSoundEachAndTheStopComesAfterTheSettle)
{
    ASSERT_TRUE(logind.lock());
    ASSERT_TRUE(waitFor([this] { return manager->isLocked(); }));
    EXPECT_FALSE(manager->isLockIdle());
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].first, LockScreenEvent::started);
    // A second Lock, and the hint a locker sets, repeat the state.
    ASSERT_TRUE(logind.lock());
    ASSERT_TRUE(logind.setLockedHint(true));
    // The sound reaches the sound server as a stream of ours.
    EXPECT_TRUE(waitFor([this] { return sinkInputs() > 0; }));

    // Clearing the hint and the Unlock signal both report the unlock, yet one sound is expected
    // for the pair.
    ASSERT_TRUE(logind.setLockedHint(false));
    ASSERT_TRUE(logind.unlock());
    ASSERT_TRUE(waitFor([this] { return !manager->isLocked(); }));
    // Read once the unlock has been noticed, so slightly late. The gap measured below is therefore
    // a little shorter than the real delay, never longer.
    const qint64 unlockedAt = clock.elapsed();
    EXPECT_FALSE(manager->isLockIdle());
    ASSERT_TRUE(waitFor([this] { return manager->isLockIdle(); }));
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[1].first, LockScreenEvent::stopped);
    EXPECT_GE(seen[1].second - unlockedAt, 700);
    EXPECT_EQ(counted.locks, 1);
    EXPECT_EQ(counted.unlocks, 1);
}

TEST_F(LockScreenSessionTest, TheSessionResigningPreparesALockAndComingBackWhileLockedKeepsIt)
{
    // Going inactive only prepares a lock. The Lock signal then replaces that state, so both flags
    // are not set together at the end.
    ASSERT_TRUE(logind.setActive(false));
    ASSERT_TRUE(waitFor([this] { return manager->isPreparingLock(); }));
    EXPECT_FALSE(manager->isLockIdle());
    ASSERT_TRUE(logind.lock());
    ASSERT_TRUE(waitFor([this] { return manager->isLocked(); }));
    EXPECT_FALSE(manager->isPreparingLock());

    // Back at its locker: still locked, until logind says otherwise.
    ASSERT_TRUE(logind.setActive(true));
    // No flag is expected to change here, so there is nothing to wait for. Draining the queue
    // makes sure the activation was handled before the checks.
    ASSERT_TRUE(handleWhatCameIn());
    EXPECT_TRUE(manager->isLocked());
    EXPECT_EQ(counted.unlocks, 0);
    ASSERT_TRUE(logind.unlock());
    ASSERT_TRUE(waitFor([this] { return manager->isLockIdle(); }));
    EXPECT_EQ(counted.locks, 1);
    EXPECT_EQ(counted.unlocks, 1);
}

TEST_F(LockScreenSessionTest, LockSignalsAndActiveChangesFromAnotherConnectionAreIgnored)
{
    ASSERT_TRUE(sendLockAsSomeoneElse());
    ASSERT_TRUE(sendInactiveAsSomeoneElse());
    // Without this the checks below could pass simply because the two signals had not arrived yet.
    ASSERT_TRUE(handleWhatCameIn());
    EXPECT_FALSE(manager->isLocked());
    EXPECT_FALSE(manager->isPreparingLock());
    EXPECT_TRUE(manager->isLockIdle());
    EXPECT_EQ(counted.locks, 0);
    // logind's own signal still counts.
    ASSERT_TRUE(logind.lock());
    EXPECT_TRUE(waitFor([this] { return manager->isLocked(); }));
}

} // namespace
} // namespace larkspire
