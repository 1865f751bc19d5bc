/*
 * Checks how the id of a desktop application leads to a started program. Each fixture test writes
 * .desktop entries into a temporary folder and builds an activator that searches there, talks to a
 * private session bus and records programs instead of starting them. Entries marked
 * DBusActivatable are tried over the bus, and their Exec line is used when that fails. This can
 * happen after openOrActivate has returned, which is why one test has to run the event loop.
 */
#include "Platform/Linux/DesktopApplicationActivator.h"

#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class DesktopApplicationActivatorTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void writeEntry(const QString& id, const QByteArray& contents)
    {
        QDir().mkpath(folder.file(QStringLiteral("applications")));
        QFile file(folder.file(QStringLiteral("applications/") + id + QStringLiteral(".desktop")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // The starter callback keeps a pointer to the fixture, so an activator must not outlive it.
    // The program is recorded even when startSucceeds is false.
    DesktopApplicationActivator activator(bool startSucceeds = true)
    {
        return DesktopApplicationActivator(
            XdgApplicationLocator({folder.path()}),
            [this, startSucceeds](const QString& program, const QStringList& args) {
                started.append(QStringList {program} + args);
                return startSucceeds;
            },
            connection());
    }

    // The name tells connections of this process apart: a test that passes another name gets a
    // second bus client beside the activator.
    QDBusConnection connection(const QString& name = QStringLiteral("activator"))
    {
        return QDBusConnection::connectToBus(bus.address(), name);
    }

    // The reply to a bus call is delivered through the event loop, so events are run here until a
    // program has been recorded or five seconds have passed.
    bool waitUntilStarted()
    {
        const QDeadlineTimer deadline(5000);
        while (started.isEmpty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return !started.isEmpty();
    }

    testing::PrivateSessionBus bus;
    testing::TemporaryFolder folder;
    QList<QStringList> started;
};

TEST_F(DesktopApplicationActivatorTest, StartsTheExecProgramWithAnArgumentList)
{
    // The quotes keep the space inside the program path and are then removed. No shell sees the
    // line, so the semicolon and $(c) stay plain text, and %U disappears because there are no URLs
    // to open.
    writeEntry(QStringLiteral("org.example.Player"),
        "[Desktop Entry]\nType=Application\nExec=\"/opt/Player Dir/player\" --uri=\"a;b $(c)\" %U\n");
    auto subject = activator();
    EXPECT_TRUE(subject.openOrActivate(QStringLiteral("org.example.Player")));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(
        started.front(), (QStringList {QStringLiteral("/opt/Player Dir/player"), QStringLiteral("--uri=a;b $(c)")}));
}

TEST_F(DesktopApplicationActivatorTest, RefusesInvalidMissingHiddenOrUnstartableApplications)
{
    // Each of these entries breaks one condition: it is hidden, it is not of type Application, or
    // it has no Exec line. The ids "../hidden" and "a b" below are malformed themselves.
    writeEntry(QStringLiteral("hidden"), "[Desktop Entry]\nType=Application\nExec=hidden\nHidden=true\n");
    writeEntry(QStringLiteral("link"), "[Desktop Entry]\nType=Link\nExec=link\n");
    writeEntry(QStringLiteral("noexec"), "[Desktop Entry]\nType=Application\n");
    auto subject = activator();
    for (const char* id : {"../hidden", "missing", "hidden", "link", "noexec", "a b"}) {
        EXPECT_FALSE(subject.openOrActivate(QString::fromUtf8(id))) << id;
    }
    EXPECT_TRUE(started.isEmpty());

    writeEntry(QStringLiteral("fails"), "[Desktop Entry]\nType=Application\nExec=fails\n");
    // The entry is valid this time, so the refusal must come from the result of the starter.
    auto failing = activator(false);
    EXPECT_FALSE(failing.openOrActivate(QStringLiteral("fails")));
}

TEST_F(DesktopApplicationActivatorTest, AnActivatableEntryNobodyCanActivateStartsItsExecProgram)
{
    // Without a running bus every id would fall back to Exec, and the cases below would show
    // nothing about names.
    ASSERT_TRUE(bus.isRunning());
    // Nobody provides the first; the others are no bus names at all.
    for (const char* id : {"org.example.Nobody", "player", "org.9example.App", "org..example", "org.example.App-"}) {
        // The list belongs to the fixture and would otherwise still hold the program of the round
        // before.
        started.clear();
        // A bus name needs at least two parts joined by dots, none empty or starting with a digit.
        // "player", "org..example" and "org.9example.App" each break one of these rules.
        writeEntry(QString::fromUtf8(id),
            QByteArray("[Desktop Entry]\nType=Application\nDBusActivatable=true\nExec=run-") + id + "\n");
        auto subject = activator();
        EXPECT_TRUE(subject.openOrActivate(QString::fromUtf8(id))) << id;
        // Compared without running the event loop, so here the program must be started before
        // openOrActivate returns.
        EXPECT_EQ(started, QList<QStringList> {QStringList {QStringLiteral("run-") + QString::fromUtf8(id)}}) << id;
    }
}

TEST_F(DesktopApplicationActivatorTest, ARefusedActivationStartsTheExecProgram)
{
    ASSERT_TRUE(bus.isRunning());
    // The name is owned, but nothing answers Activate under it.
    QDBusConnection owner = connection(QStringLiteral("owner"));
    // With an owner for the name, the activation call is delivered and comes back as an error,
    // unlike a name that nobody provides.
    ASSERT_TRUE(owner.registerService(QStringLiteral("org.example.Refusing")));
    writeEntry(QStringLiteral("org.example.Refusing"),
        "[Desktop Entry]\nType=Application\nDBusActivatable=true\nExec=refusing --new\n");
    auto subject = activator();
    EXPECT_TRUE(subject.openOrActivate(QStringLiteral("org.example.Refusing")));
    // The true above does not wait for the outcome on the bus; the fallback may start only once
    // the error has arrived.
    ASSERT_TRUE(waitUntilStarted());
    EXPECT_EQ(started, QList<QStringList> {(QStringList {QStringLiteral("refusing"), QStringLiteral("--new")})});
}

TEST(DesktopApplicationActivatorPathTest, MapsIdsToDBusObjectPaths)
{
    // Dots become slashes, and the hyphen, which an object path may not contain, becomes an
    // underscore.
    EXPECT_EQ(DesktopApplicationActivator::dbusObjectPath(QStringLiteral("org.gnome.Text-Editor")),
        QStringLiteral("/org/gnome/Text_Editor"));
}

} // namespace
} // namespace larkspire
