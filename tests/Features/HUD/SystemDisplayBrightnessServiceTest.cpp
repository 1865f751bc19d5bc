/*
 * Checks how a brightness key press becomes a glide of panel writes, first on a fake panel and
 * then on a backlight folder with a mocked logind session. `adjust` returns the target as a
 * percentage at once, while the writes follow only as the manual scheduler is advanced. The tests
 * therefore read the return value first, advance the time, and then look at what was written. The
 * second half uses a private bus, so no real session or panel is touched.
 */
#include "Features/HUD/SystemDisplayBrightnessService.h"

#include "FakeBrightnessControl.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/Linux/SysfsBacklightBrightness.h"
#include "Support/DBusMock.h"
#include "Support/DBusOrder.h"
#include "Support/LogRecorder.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QDBusArgument>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

constexpr auto up = MediaKeyDirection::up;
constexpr auto down = MediaKeyDirection::down;
constexpr auto normal = MediaKeyGranularity::normal;
constexpr auto fine = MediaKeyGranularity::fine;

TEST(SystemDisplayBrightnessServiceTest, OneStepGlidesInSevenTicksOfWholeUnits)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl panel(100000, 50000);
    SystemDisplayBrightnessService service(panel, scheduler);
    // A normal step is one sixteenth of the range: 0.5 + 0.0625 = 0.5625, reported as 56 and
    // reached on this panel as 56250.
    EXPECT_EQ(service.adjust(up, normal), 56);
    scheduler.advance(1);
    // The glide slows towards its end: the first write moves 2125 units, the last one 586. The
    // last value is the exact target, so rounding on the way leaves no error behind.
    EXPECT_EQ(panel.writes, (std::vector<qint64> {52125, 53527, 54453, 55064, 55664, 56250}));
    EXPECT_FALSE(service.isRamping());
}

TEST(SystemDisplayBrightnessServiceTest, QuickPressesAddUpFromTheTarget)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl panel(1000, 500);
    SystemDisplayBrightnessService service(panel, scheduler);
    service.adjust(up, normal);
    scheduler.advance(SystemDisplayBrightnessService::rampTickInterval);
    service.adjust(up, normal);
    // Three steps from 0.5 make 0.6875, reported as 69 and written as 688. The second press comes
    // one tick into the glide, so counting from the panel's momentary value would end lower.
    EXPECT_EQ(service.adjust(up, normal), 69);
    scheduler.advance(1);
    EXPECT_EQ(panel.current(), qint64(688));
}

TEST(SystemDisplayBrightnessServiceTest, StepsStopAtTheEndsAndTheFineStepIsAQuarter)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl full(1000, 1000);
    SystemDisplayBrightnessService atFull(full, scheduler);
    EXPECT_EQ(atFull.adjust(up, normal), 100);
    testing::FakeBrightnessControl dark(1000, 0);
    SystemDisplayBrightnessService atDark(dark, scheduler);
    EXPECT_EQ(atDark.adjust(down, normal), 0);
    testing::FakeBrightnessControl half(1000, 500);
    SystemDisplayBrightnessService fineSteps(half, scheduler);
    // A fine step is 1/64 of the range: 0.5 + 0.015625 = 0.515625, which rounds to 52.
    EXPECT_EQ(fineSteps.adjust(up, fine), 52);
}

TEST(SystemDisplayBrightnessServiceTest, ACoarsePanelMovesAWholeUnitPerPressAndWritesEachUnitOnce)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl panel(7, 3);
    SystemDisplayBrightnessService service(panel, scheduler);
    // On a range of 7 a fine step is only about 0.11 units, so 3 would round back to 3 and the key
    // would seem dead. The press is raised to one whole unit, and ticks that round to the same
    // value are not written again.
    service.adjust(up, fine);
    scheduler.advance(1);
    EXPECT_EQ(panel.writes, (std::vector<qint64> {4}));
}

TEST(SystemDisplayBrightnessServiceTest, WithoutABacklightTheLevelStillMovesFromTheMiddle)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl none(0, 0);
    SystemDisplayBrightnessService service(none, scheduler);
    // A maximum of 0 means there is no range to divide by, so the level starts at 0.5. One step
    // down gives 0.4375, reported as 44, with nothing written.
    EXPECT_DOUBLE_EQ(service.currentBrightness(), 0.5);
    EXPECT_EQ(service.adjust(down, normal), 44);
    scheduler.advance(1);
    EXPECT_TRUE(none.writes.empty());
}

TEST(SystemDisplayBrightnessServiceTest, ABrightnessThatCannotBeReadLeavesThePanelAsItIs)
{
    ManualScheduler scheduler;
    testing::FakeBrightnessControl panel(1000, std::nullopt);
    SystemDisplayBrightnessService service(panel, scheduler);
    // The answer is counted from 0.5 because the real level is unknown. Writing that guess could
    // make the panel jump, so the glide sends nothing.
    EXPECT_EQ(service.adjust(up, normal), 56);
    scheduler.advance(1);
    EXPECT_TRUE(panel.writes.empty());

    // Once it reads again, the next glide starts from it.
    panel.write(250);
    panel.writes.clear();
    // The earlier guess of 56 is dropped: 0.25 + 0.0625 = 0.3125 gives 31, and 312.5 units are
    // written as 313.
    EXPECT_EQ(service.adjust(up, normal), 31);
    scheduler.advance(1);
    EXPECT_EQ(panel.writes.back(), 313);
}

// The kernel's backlight folder and logind's session from python3-dbusmock,
// whose SetBrightness runs `code` (python, with the call's arguments in `args`).
class KernelBacklightTest : public ::testing::Test {
protected:
    static inline const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");
    static inline const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(logind.isRunning()) << "python3-dbusmock did not start";
        const QString device = folder.file(QStringLiteral("intel_backlight"));
        QDir().mkpath(device);
        write(device + QStringLiteral("/type"), "raw\n");
        write(device + QStringLiteral("/max_brightness"), "1000\n");
        write(device + QStringLiteral("/brightness"), "500\n");
    }

    static void write(const QString& path, const QByteArray& content)
    {
        // The file is closed, and its content flushed, when `file` goes out of scope, so the
        // backlight can read it once this returns.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void answerSetBrightness(const QString& code) const
    {
        // The arguments are the interface, the method name, its input signature (two strings and
        // an unsigned number), an empty output signature and the python body.
        const QDBusMessage added = logind.call(sessionPath, QString::fromLatin1(testing::DBusMock::mockInterface),
            QStringLiteral("AddMethod"),
            {sessionInterface, QStringLiteral("SetBrightness"), QStringLiteral("ssu"), QString(), code});
        ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    }
    // How many SetBrightness calls logind has had.
    int setBrightnessCalls() const
    {
        const QDBusMessage reply = logind.call(
            sessionPath, QString::fromLatin1(testing::DBusMock::mockInterface), QStringLiteral("GetCalls"));
        int calls = 0;
        // `list` has to be const: on a non-const QDBusArgument, beginStructure() is the overload
        // that writes instead of reads.
        const auto list = qvariant_cast<QDBusArgument>(reply.arguments().value(0));
        list.beginArray();
        while (!list.atEnd()) {
            quint64 time = 0;
            QString method;
            // Each entry also carries the call's arguments after its name; they are left unread,
            // and endStructure() moves on to the next entry.
            list.beginStructure();
            list >> time >> method;
            list.endStructure();
            calls += method == QStringLiteral("SetBrightness") ? 1 : 0;
        }
        list.endArray();
        return calls;
    }

    // The bus is declared before the mock and the connection because both take its address when
    // they are built.
    testing::PrivateSessionBus bus;
    testing::TemporaryFolder folder;
    testing::DBusMock logind {bus.address(),
        testing::DBusMock::Object {QStringLiteral("org.freedesktop.login1"), sessionPath, sessionInterface}};
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("brightness-test"));
    ManualScheduler scheduler;
};

TEST_F(KernelBacklightTest, ABrightnessFileThatCannotBeReadWritesNothing)
{
    answerSetBrightness(QString());
    const QString brightness = folder.file(QStringLiteral("intel_backlight/brightness"));
    // Two ways to be unreadable: text that is no number, and, for the empty entry, no file at all.
    // The maximum stays readable, so the backlight still counts as available.
    for (const QByteArray& unreadable : {QByteArray("garbage\n"), QByteArray()}) {
        if (unreadable.isEmpty()) {
            ASSERT_TRUE(QFile::remove(brightness));
        } else {
            write(brightness, unreadable);
        }
        SysfsBacklightBrightness backlight(folder.path(), connection, sessionPath);
        ASSERT_TRUE(backlight.isAvailable());
        EXPECT_EQ(backlight.current(), std::nullopt);
        SystemDisplayBrightnessService service(backlight, scheduler);
        EXPECT_EQ(service.adjust(up, normal), 56);
        scheduler.advance(1);
        // logind has had whatever the glide sent.
        ASSERT_TRUE(testing::handleWhatCameBefore(connection, QStringLiteral("org.freedesktop.login1")));
        EXPECT_EQ(setBrightnessCalls(), 0);
    }
}

TEST_F(KernelBacklightTest, ARefusedWriteIsLoggedOnceForAWholeGlide)
{
    answerSetBrightness(QStringLiteral("raise dbus.exceptions.DBusException('Permission denied', "
                                       "name='org.freedesktop.DBus.Error.AccessDenied')"));
    const testing::LogRecorder log("larkspire.platform.backlight");
    SysfsBacklightBrightness backlight(folder.path(), connection, sessionPath);
    SystemDisplayBrightnessService service(backlight, scheduler);
    service.adjust(up, normal);
    service.adjust(up, normal);
    scheduler.advance(1);
    // The calls are answered through the event loop, so the test has to keep it running. Waiting
    // for eight calls makes sure that many refusals stand behind the single log line expected
    // below.
    ASSERT_TRUE(QTest::qWaitFor([this] { return setBrightnessCalls() >= 8; }));
    // The answers to the calls sent before are in.
    ASSERT_TRUE(testing::handleWhatCameBefore(connection, QStringLiteral("org.freedesktop.login1")));
    EXPECT_EQ(log.count(QStringLiteral("logind refused the brightness")), 1);
}

} // namespace
} // namespace larkspire
