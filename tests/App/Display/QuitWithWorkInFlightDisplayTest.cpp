// The real program quits from its tray menu while work handed to other
// threads is still under way: it ends by itself, at once, with no report of
// the sanitizers it is built with.

#include "RunningProgram.h"

#include "Support/TestDisplay.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

bool mapsOfProcessHold(qint64 pid, const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Whether the process has an inotify watch on `folder` (its fdinfo lists each watch's inode).
bool isWatchedByProcess(qint64 pid, const QString& folder)
{
    struct stat status { };
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0) {
        return false;
    }
    const QByteArray inode = "ino:" + QByteArray::number(qulonglong(status.st_ino), 16) + ' ';
    const QDir fds(QStringLiteral("/proc/%1/fdinfo").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files)) {
        QFile info(fds.filePath(fd));
        if (info.open(QIODevice::ReadOnly) && info.readAll().contains(inode)) {
            return true;
        }
    }
    return false;
}

// Clicks the tray menu's entry with this label, as a panel does over the bus; false when there is none.
bool clickTrayMenuEntry(const QString& label)
{
    const QString service = QStringLiteral("com.tamberlowen.Larkspire");
    const QString path = QStringLiteral("/MenuBar");
    const QString interface = QStringLiteral("com.canonical.dbusmenu");
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (int id = 1; id < 64; ++id) {
        QDBusMessage ask = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetProperty"));
        ask << id << QStringLiteral("label");
        const QDBusMessage reply = bus.call(ask);
        // Separators have no label.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            continue;
        }
        if (reply.arguments().constFirst().value<QDBusVariant>().variant().toString() == label) {
            QDBusMessage click = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Event"));
            click << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QVariant(0))) << uint(0);
            return bus.call(click).type() == QDBusMessage::ReplyMessage;
        }
    }
    return false;
}

TEST(QuitWithWorkInFlightDisplayTest, QuittingWhileAThumbnailIsTriedAndADownloadGrowsEndsCleanly)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::skipReason();
    testing::RunningProgram program([](const testing::TemporaryFolder& folder) {
        QDir().mkpath(folder.file(QStringLiteral("Downloads")));
        QDir().mkpath(folder.file(QStringLiteral("Pictures/Screenshots")));
        QFile folders(folder.file(QStringLiteral("config/user-dirs.dirs")));
        if (folders.open(QIODevice::WriteOnly)) {
            folders.write(QStringLiteral("XDG_DOWNLOAD_DIR=\"%1\"\nXDG_PICTURES_DIR=\"%2\"\n")
                              .arg(folder.file(QStringLiteral("Downloads")), folder.file(QStringLiteral("Pictures")))
                              .toUtf8());
        }
    });
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();
    // What is there when the watch begins counts as seen: the recording comes after.
    const QString screenshots = program.file(QStringLiteral("Pictures/Screenshots"));
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] { return isWatchedByProcess(program.processId(), screenshots) || !program.isRunning(); }, 30000));
    ASSERT_TRUE(program.isRunning()) << program.ending().toStdString();

    // A download that goes on growing until the program has gone.
    QFile download(program.file(QStringLiteral("Downloads/disk-image.iso.part")));
    ASSERT_TRUE(download.open(QIODevice::WriteOnly));
    const QByteArray chunk(4096, 'x');
    // A recording whose frames cannot be read: its thumbnail is tried again for seconds.
    QFile recording(program.file(QStringLiteral("Pictures/Screenshots/Screencast.mp4")));
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write(QByteArray(64 * 1024, '\x1a'));
    recording.close();
    // The folder is looked at again once its changes rest for a moment: the second look finds the recording settled.
    QFile nudge(program.file(QStringLiteral("Pictures/Screenshots/nudge.txt")));
    ASSERT_TRUE(nudge.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QElapsedTimer sinceNudge;
    sinceNudge.start();
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] {
            download.write(chunk);
            download.flush();
            if (sinceNudge.hasExpired(1000)) {
                nudge.write("-");
                sinceNudge.restart();
            }
            return mapsOfProcessHold(program.processId(), "larkspire-movie.so") || !program.isRunning();
        },
        30000));
    ASSERT_TRUE(program.isRunning()) << program.ending().toStdString();

    ASSERT_TRUE(clickTrayMenuEntry(QStringLiteral("Quit")));
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] {
            download.write(chunk);
            download.flush();
            return !program.isRunning();
        },
        20000))
        << program.ending().toStdString();
    EXPECT_TRUE(program.waitUntilEndedWell(0)) << program.ending().toStdString();
    const QByteArray output = program.output();
    EXPECT_FALSE(output.contains("Sanitizer") || output.contains("runtime error:")) << output.toStdString();
}

} // namespace
} // namespace larkspire
