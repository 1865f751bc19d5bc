/*
 * Checks where the reduced-motion preference comes from on a Linux desktop and how it follows
 * changes. Each fixture test gets a private session bus, on which a fake settings portal may or
 * may not run, and a GSettings key file in a temporary home. The preference object is built on
 * that bus, answers "not reduced" until a source has been read, and then signals changes, which
 * the tests await in the event loop. The portal is asked first; GSettings is used when there is no
 * portal or the portal lacks the setting. The last test covers the unwrapping of D-Bus variants on
 * its own.
 */
#include "Platform/Linux/DesktopMotionPreferences.h"
#include "Foundation/AfterStartUp.h"
#include "Platform/Linux/PortalSettingReader.h"

#include "Support/FakeSettingsPortal.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QString interfaceSettings = QStringLiteral("org.gnome.desktop.interface");
const QString enableAnimations = QStringLiteral("enable-animations");

// The desktop of one test: its own bus, and GSettings kept in a key file of
// its own (GLib reads the environment once, and each test runs in a process
// of its own).
class DesktopMotionPreferencesTest : public ::testing::Test {
protected:
    // The environment has to be in place before a test builds its preference object, because that
    // may be the first use of GSettings in the process.
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        // QFile does not create missing folders, so writeGSettings depends on this one being
        // there.
        ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("glib-2.0/settings"))));
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "motion"));
        ASSERT_TRUE(connection->isConnected());
    }
    void TearDown() override
    {
        // Qt keeps a named connection open as long as a copy of it exists, so the test's copy goes
        // before the name is given up.
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("motion"));
    }

    // The setting is the opposite of the preference: enable-animations=false means that motion is
    // reduced. Truncating makes each call replace the whole file, and the file is closed when the
    // function returns, so a following read finds it complete.
    void writeGSettings(bool animations) const
    {
        QFile file(home.file(QStringLiteral("glib-2.0/settings/keyfile")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            QByteArray("[org/gnome/desktop/interface]\nenable-animations=") + (animations ? "true" : "false") + "\n");
    }

    // Returns at once if the value already holds, and otherwise runs the event loop for up to ten
    // seconds until the first change signal. Only that one signal is awaited: if it leaves the
    // other value standing, the answer is false.
    static bool waitFor(MotionPreferences& motion, bool reduced)
    {
        QSignalSpy changes(&motion, &MotionPreferences::reduceMotionChanged);
        return motion.reduceMotion() == reduced || (changes.wait(10000) && motion.reduceMotion() == reduced);
    }

    testing::PrivateSessionBus bus;
    testing::TemporaryFolder home;
    std::unique_ptr<QDBusConnection> connection;
};

TEST_F(DesktopMotionPreferencesTest, ThePortalsSettingArrivesWithoutWaitingAndIsFollowed)
{
    testing::FakeSettingsPortal portal(bus.address());
    ASSERT_TRUE(portal.isRunning()) << portal.failure().toStdString();
    ASSERT_TRUE(portal.setSetting(interfaceSettings, enableAnimations, false));
    // GSettings says otherwise: the portal wins.
    writeGSettings(true);

    DesktopMotionPreferences motion(*connection);
    // Nothing waits for the portal: until it answers, motion is not reduced.
    EXPECT_FALSE(motion.reduceMotion());
    EXPECT_TRUE(waitFor(motion, true));

    // The value now goes back and forth, which a single reading at construction could not follow.
    ASSERT_TRUE(portal.setSetting(interfaceSettings, enableAnimations, true));
    EXPECT_TRUE(waitFor(motion, false));
    ASSERT_TRUE(portal.setSetting(interfaceSettings, enableAnimations, false));
    EXPECT_TRUE(waitFor(motion, true));
}

// Sends three near misses and then a real change. Each miss differs from the real setting in one
// respect: the key, the namespace, or the type of the value.
TEST_F(DesktopMotionPreferencesTest, OtherSettingsAndValuesOfAnotherKindChangeNothing)
{
    testing::FakeSettingsPortal portal(bus.address());
    ASSERT_TRUE(portal.isRunning()) << portal.failure().toStdString();
    ASSERT_TRUE(portal.setSetting(interfaceSettings, enableAnimations, false));
    DesktopMotionPreferences motion(*connection);
    ASSERT_TRUE(waitFor(motion, true));

    // Created only after the first reading has arrived, so that reading is not counted below.
    QSignalSpy changes(&motion, &MotionPreferences::reduceMotionChanged);
    ASSERT_TRUE(portal.setSetting(interfaceSettings, QStringLiteral("gtk-theme"), QStringLiteral("Adwaita")));
    ASSERT_TRUE(portal.setSetting(QStringLiteral("org.example"), enableAnimations, true));
    ASSERT_TRUE(portal.setSetting(interfaceSettings, enableAnimations, QStringLiteral("yes")));
    // The next real change comes after the three above, so they were seen and passed over.
    ASSERT_TRUE(portal.setSetting(interfaceSettings, enableAnimations, true));
    ASSERT_TRUE(changes.wait(10000));
    // A second signal would mean that one of the near misses had been taken for the setting.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(motion.reduceMotion());
}

TEST_F(DesktopMotionPreferencesTest, WithoutAPortalGSettingsIsReadAndFollowed)
{
    writeGSettings(false);
    DesktopMotionPreferences motion(*connection);
    EXPECT_TRUE(waitFor(motion, true));

    // No portal runs on this bus, so the change can reach the object only through the key file.
    writeGSettings(true);
    EXPECT_TRUE(waitFor(motion, false));
}

TEST_F(DesktopMotionPreferencesTest, WithoutAPortalGSettingsIsReadOnceStartUpIsOver)
{
    writeGSettings(false);
    // From here until end() the GSettings reading is held back, even once the portal is known to
    // be absent.
    AfterStartUp::begin();
    DesktopMotionPreferences motion(*connection);
    // Answered after the portal's question on the same connection: by then it is known there is no portal.
    const QDBusMessage later = connection->call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    ASSERT_EQ(later.type(), QDBusMessage::ReplyMessage);
    // The blocking call above does not by itself run the handlers waiting in this thread. These
    // passes let them run, so that a reading made too early would show in the check that follows.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(motion.reduceMotion());

    AfterStartUp::end();
    EXPECT_TRUE(waitFor(motion, true));
}

TEST_F(DesktopMotionPreferencesTest, APortalWithoutTheSettingLeavesItToGSettings)
{
    testing::FakeSettingsPortal portal(bus.address());
    ASSERT_TRUE(portal.isRunning()) << portal.failure().toStdString();
    // The portal runs and answers, but holds only an unrelated setting. Its presence alone must
    // not keep GSettings from being read.
    ASSERT_TRUE(portal.setSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u));
    writeGSettings(false);
    DesktopMotionPreferences motion(*connection);
    EXPECT_TRUE(waitFor(motion, true));
}

TEST(PortalSettingReaderTest, TakesOffEveryVariantWrapping)
{
    EXPECT_EQ(PortalSettingReader::unwrapped(QVariant::fromValue(QDBusVariant(false))), QVariant(false));
    // Two layers come off here, so unwrapping has to repeat until a plain value is left. The last
    // check passes in a value with no layer, which must come back unchanged.
    EXPECT_EQ(
        PortalSettingReader::unwrapped(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(true))))),
        QVariant(true));
    EXPECT_EQ(PortalSettingReader::unwrapped(QVariant(QStringLiteral("yes"))), QVariant(QStringLiteral("yes")));
}

} // namespace
} // namespace larkspire
