/*
 * Checks how links, the terminal and files are handed over to the desktop. Links and the terminal
 * go to external programs, replaced here by scripts that write their arguments to a file beside
 * themselves. Showing a file goes over D-Bus to a mock file manager on a private bus. Both paths
 * end in another process, so the tests wait for a trace of the call before judging it.
 */
#include "Platform/Linux/FreedesktopWorkspace.h"

#include "Support/FileManagerMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// The desktop's openers as small scripts that write down their arguments, and
// the file manager as a dbusmock object on the test's own session bus.
class FreedesktopWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        // Qt looks connections up by name across the whole process, so a fresh name ensures that
        // each test gets a connection to its own bus.
        connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
        workspace = std::make_unique<FreedesktopWorkspace>(
            connection, FreedesktopWorkspace::Programs {script(u"opener"_s), script(u"terminal"_s)});
    }
    void TearDown() override
    {
        // The workspace was built on this connection, so it goes before the connection is closed.
        workspace.reset();
        QDBusConnection::disconnectFromBus(connection.name());
    }

    // The shell's printf repeats its format for each argument, so a and b come out as [a][b], and
    // no arguments as []. The brackets show where one argument ends and the next begins. The
    // owner's execute bit is needed for the script to be started as a program.
    QString script(const QString& name)
    {
        const QString path = folder.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '[%s]' \"$@\" > \"$0.out\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QByteArray arguments(const QString& name) const
    {
        QFile file(folder.file(name + u".out"_s));
        // The shell creates the output file before printf fills it, so existence alone could be
        // seen too early and give an empty result.
        if (!QTest::qWaitFor([&file] { return file.exists() && file.size() > 0; }, 5000)) {
            return "(not run)";
        }
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not run)");
    }

    testing::PrivateSessionBus bus;
    testing::TemporaryFolder folder;
    QDBusConnection connection {QString()};
    std::unique_ptr<FreedesktopWorkspace> workspace;
};

TEST_F(FreedesktopWorkspaceTest, ALinkGoesToTheOpenerAsOneEncodedArgument)
{
    // Spaces are percent-encoded, and the semicolon reaches the opener as plain text. One pair of
    // brackets in the output shows that nothing split the link or ran part of it.
    ASSERT_TRUE(workspace->openURL(QUrl(u"https://example.org/search?q=a b;rm -rf ~"_s)));
    EXPECT_EQ(arguments(u"opener"_s), "[https://example.org/search?q=a%20b;rm%20-rf%20~]");
    EXPECT_FALSE(workspace->openURL(QUrl()));
}

TEST_F(FreedesktopWorkspaceTest, TheTerminalStartsWithoutArguments)
{
    ASSERT_TRUE(workspace->openTerminal());
    // Empty brackets mean started without arguments; a script that never ran would give a
    // different text.
    EXPECT_EQ(arguments(u"terminal"_s), "[]");
}

TEST_F(FreedesktopWorkspaceTest, AFileIsShownByTheFileManager)
{
    testing::FileManagerMock fileManager(bus.address());
    ASSERT_TRUE(fileManager.isRunning()) << "python3-dbusmock did not start";

    ASSERT_TRUE(workspace->revealFile(QUrl::fromLocalFile(u"/tmp/Quarterly report.pdf"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shownItems().isEmpty(); }, 5000));
    EXPECT_EQ(fileManager.shownItems(), QList<QStringList> {QStringList {u"file:///tmp/Quarterly%20report.pdf"_s}});
    // A web address names no local file, so there is nothing to show and the call is refused.
    EXPECT_FALSE(workspace->revealFile(QUrl(u"https://example.org/"_s)));
}

} // namespace
} // namespace larkspire
