#include "Platform/Linux/FreedesktopWorkspace.h"

#include "Support/DBusMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QDBusArgument>
#include <QFile>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::DBusMock;

// The desktop's openers as small scripts that write down their arguments, and
// the file manager as a dbusmock object on the test's own session bus.
class FreedesktopWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
        workspace = std::make_unique<FreedesktopWorkspace>(
            connection, FreedesktopWorkspace::Programs {script(u"opener"_qs), script(u"terminal"_qs)});
    }
    void TearDown() override
    {
        workspace.reset();
        QDBusConnection::disconnectFromBus(connection.name());
    }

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
        QFile file(folder.file(name + u".out"_qs));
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
    ASSERT_TRUE(workspace->openURL(QUrl(u"https://example.org/search?q=a b;rm -rf ~"_qs)));
    EXPECT_EQ(arguments(u"opener"_qs), "[https://example.org/search?q=a%20b;rm%20-rf%20~]");
    EXPECT_FALSE(workspace->openURL(QUrl()));
}

TEST_F(FreedesktopWorkspaceTest, TheTerminalStartsWithoutArguments)
{
    ASSERT_TRUE(workspace->openTerminal());
    EXPECT_EQ(arguments(u"terminal"_qs), "[]");
}

TEST_F(FreedesktopWorkspaceTest, AFileIsShownByTheFileManager)
{
    const QString path = u"/org/freedesktop/FileManager1"_qs;
    const QString interface = u"org.freedesktop.FileManager1"_qs;
    DBusMock fileManager(bus.address(), DBusMock::Object {interface, path, interface});
    ASSERT_TRUE(fileManager.isRunning()) << "python3-dbusmock did not start";
    const QDBusMessage added = fileManager.call(path, QString::fromLatin1(DBusMock::mockInterface), u"AddMethod"_qs,
        {interface, u"ShowItems"_qs, u"ass"_qs, QString(), QString()});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();

    ASSERT_TRUE(workspace->revealFile(QUrl::fromLocalFile(u"/tmp/Quarterly report.pdf"_qs)));
    QStringList shown;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QDBusMessage calls = fileManager.call(
                path, QString::fromLatin1(DBusMock::mockInterface), u"GetMethodCalls"_qs, {u"ShowItems"_qs});
            shown.clear();
            if (calls.type() == QDBusMessage::ReplyMessage && !calls.arguments().isEmpty()) {
                const QDBusArgument list = calls.arguments().constFirst().value<QDBusArgument>();
                list.beginArray();
                while (!list.atEnd()) {
                    list.beginStructure();
                    quint64 time = 0;
                    QVariantList callArguments;
                    list >> time >> callArguments;
                    list.endStructure();
                    if (!callArguments.isEmpty()) {
                        shown = qdbus_cast<QStringList>(callArguments.constFirst());
                    }
                }
                list.endArray();
            }
            return !shown.isEmpty();
        },
        5000));
    EXPECT_EQ(shown, QStringList {u"file:///tmp/Quarterly%20report.pdf"_qs});
    EXPECT_FALSE(workspace->revealFile(QUrl(u"https://example.org/"_qs)));
}

} // namespace
} // namespace larkspire
