#include "Platform/Linux/DesktopApplicationActivator.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class DesktopApplicationActivatorTest : public ::testing::Test {
protected:
    void writeEntry(const QString& id, const QByteArray& contents)
    {
        QDir().mkpath(folder.file(QStringLiteral("applications")));
        QFile file(folder.file(QStringLiteral("applications/") + id + QStringLiteral(".desktop")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    DesktopApplicationActivator activator(bool startSucceeds = true)
    {
        return DesktopApplicationActivator(XdgApplicationLocator({folder.path()}),
            [this, startSucceeds](const QString& program, const QStringList& args) {
                started.append(QStringList {program} + args);
                return startSucceeds;
            });
    }

    testing::TemporaryFolder folder;
    QList<QStringList> started;
};

TEST_F(DesktopApplicationActivatorTest, StartsTheExecProgramWithAnArgumentList)
{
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
    writeEntry(QStringLiteral("hidden"), "[Desktop Entry]\nType=Application\nExec=hidden\nHidden=true\n");
    writeEntry(QStringLiteral("link"), "[Desktop Entry]\nType=Link\nExec=link\n");
    writeEntry(QStringLiteral("noexec"), "[Desktop Entry]\nType=Application\n");
    auto subject = activator();
    for (const char* id : {"../hidden", "missing", "hidden", "link", "noexec", "a b"}) {
        EXPECT_FALSE(subject.openOrActivate(QString::fromUtf8(id))) << id;
    }
    EXPECT_TRUE(started.isEmpty());

    writeEntry(QStringLiteral("fails"), "[Desktop Entry]\nType=Application\nExec=fails\n");
    auto failing = activator(false);
    EXPECT_FALSE(failing.openOrActivate(QStringLiteral("fails")));
}

TEST(DesktopApplicationActivatorPathTest, MapsIdsToDBusObjectPaths)
{
    EXPECT_EQ(DesktopApplicationActivator::dbusObjectPath(QStringLiteral("org.gnome.Text-Editor")),
        QStringLiteral("/org/gnome/Text_Editor"));
}

} // namespace
} // namespace larkspire
