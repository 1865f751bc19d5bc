// The real program quits from its tray menu while work handed to other
// threads is still under way: it ends by itself, at once, with no report of
// the sanitizers it is built with.

#include "RunningProgram.h"

#include "Core/Keychain/SecretServiceSession.h"

#include "Foundation/PrivateTemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>

#include <sys/stat.h>

// Last: it brings Xlib and its macros.
#include "Support/XdndDropSource.h"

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
    struct stat status {};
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

// Clicks the tray menu's entry with this label, as a panel on `bus` does; false when there is none.
bool clickTrayMenuEntry(const QString& label, QDBusConnection bus = QDBusConnection::sessionBus())
{
    const QString service = QStringLiteral("com.tamberlowen.Larkspire");
    const QString path = QStringLiteral("/MenuBar");
    const QString interface = QStringLiteral("com.canonical.dbusmenu");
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

// A file of `size` bytes that takes no room.
bool makeSparseFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The settings of a returning user, with `more` (JSON members of the values).
void writeSettings(const testing::TemporaryFolder& folder, const QString& more)
{
    QFile defaults(folder.file(QStringLiteral("config/Larkspire/defaults.json")));
    if (defaults.open(QIODevice::WriteOnly)) {
        defaults.write(R"({"version":1,"values":{"settings.general.hasSeenOnboarding":{"type":"bool","value":true},)"
            + more.toUtf8() + "}}");
    }
}

// The settings of a returning user whose tray holds `files` as references.
void writeTrayOf(const testing::TemporaryFolder& folder, const QStringList& files)
{
    QJsonArray items;
    for (const QString& path : files) {
        items.append(QJsonObject {{QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
            {QStringLiteral("path"), path}, {QStringLiteral("removalPolicy"), QStringLiteral("reference")}});
    }
    const QByteArray list = QJsonDocument(items).toJson(QJsonDocument::Compact);
    writeSettings(folder,
        QStringLiteral(R"("settings.live.tray.persistedItems":{"type":"data","value":"%1"})")
            .arg(QString::fromLatin1(list.toBase64())));
}

// The tray's list as the program last wrote it, by path: each item's policy.
QHash<QString, QString> writtenTray(const testing::RunningProgram& program)
{
    QFile defaults(program.file(QStringLiteral("config/Larkspire/defaults.json")));
    if (!defaults.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QJsonObject values = QJsonDocument::fromJson(defaults.readAll()).object().value(u"values").toObject();
    const QByteArray list = QByteArray::fromBase64(
        values.value(u"settings.live.tray.persistedItems").toObject().value(u"value").toString().toLatin1());
    QHash<QString, QString> policies;
    for (const QJsonValue item : QJsonDocument::fromJson(list).array()) {
        policies.insert(item[u"path"].toString(), item[u"removalPolicy"].toString());
    }
    return policies;
}

// The process's notch window: its shown window at the top of the screen; 0 while there is none.
quint64 notchWindowOf(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
    search.waitForFinished(10000);
    for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
        const quint64 window = line.trimmed().toULongLong();
        if (window != 0 && TestDisplay::shownGeometry(window).top() <= 0) {
            return window;
        }
    }
    return 0;
}

// Whether a copy has begun writing in one of the folders below `root` whose names match `folders`.
bool isStagingACopy(const QString& root, const QString& folders)
{
    QDirIterator staged(root, {folders}, QDir::Dirs | QDir::Hidden);
    while (staged.hasNext()) {
        const QDir folder(staged.next());
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
            if (file.size() > 0) {
                return true;
            }
        }
    }
    return false;
}

// Once the program has gone: it ended by itself with status 0, and neither its sanitizers nor its views
// reported anything.
::testing::AssertionResult endedCleanly(testing::RunningProgram& program)
{
    if (!program.waitUntilEndedWell(0)) {
        return ::testing::AssertionFailure() << program.ending().toStdString();
    }
    const QByteArray output = program.output();
    if (output.contains("Sanitizer") || output.contains("runtime error:")) {
        return ::testing::AssertionFailure() << output.toStdString();
    }
    if (const QStringList warnings = program.qmlWarnings(); !warnings.isEmpty()) {
        return ::testing::AssertionFailure() << warnings.join(u'\n').toStdString();
    }
    return ::testing::AssertionSuccess();
}

TEST(QuitWithWorkInFlightDisplayTest, QuittingWhileAThumbnailIsTriedAndADownloadGrowsEndsCleanly)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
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
    EXPECT_TRUE(endedCleanly(program));
}

// How the program is asked to end: the user's Quit, or the session's end.
struct QuitWay {
    const char* name;
    std::function<bool(testing::RunningProgram&)> quit;
};

class QuitWhileTheTrayKeepsACopyDisplayTest : public ::testing::TestWithParam<QuitWay> { };

// The user asks the open tray to keep a copy of a large file and quits (or logs
// out) while it is written: the program ends at once, and its tray folder holds
// nothing the tray does not list, no half copy among it.
TEST_P(QuitWhileTheTrayKeepsACopyDisplayTest, LeavesNoHalfOrUnlistedCopy)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    constexpr qint64 largeSize = qint64(2) << 30;
    QString large;
    testing::RunningProgram program([&](const testing::TemporaryFolder& folder) {
        large = folder.file(QStringLiteral("user/disk.img"));
        ASSERT_TRUE(makeSparseFile(large, largeSize));
        writeTrayOf(folder, {large});
    });
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();
    quint64 notch = 0;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return (notch = notchWindowOf(program.processId())) != 0; }));

    // The tray holds a file, so the notch shows it and opens under the pointer.
    const QPoint centre = TestDisplay::shownGeometry(notch).center();
    ASSERT_TRUE(TestDisplay::run(
        QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(centre.x()), QStringLiteral("300")}));
    ASSERT_TRUE(TestDisplay::run(
        QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(centre.x()), QStringLiteral("8")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::shownGeometry(notch).height() >= 200; }))
        << "the tray did not open";
    // The first tile's Keep a Copy button, at its lower right corner; the
    // tiles slide in, so it is pressed until the copy begins.
    const QString trayFolder = program.file(QStringLiteral("data/Larkspire/FileTray"));
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] {
            const QPoint button = TestDisplay::shownGeometry(notch).topLeft() + QPoint(114, 162);
            return !program.isRunning()
                || (TestDisplay::clickOn(notch, button)
                    && TestDisplay::waitUntil(
                        [&] { return isStagingACopy(trayFolder, QStringLiteral(".larkspire-partial-*")); }, 2000));
        },
        60000))
        << "the copy never began";
    ASSERT_TRUE(program.isRunning()) << program.ending().toStdString();

    ASSERT_TRUE(GetParam().quit(program));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !program.isRunning(); }, 20000)) << program.ending().toStdString();
    EXPECT_TRUE(endedCleanly(program));

    // The file stays a reference, or its copy is whole and listed as the tray's own.
    const QHash<QString, QString> listed = writtenTray(program);
    ASSERT_EQ(listed.size(), 1);
    const QStringList entries = QDir(trayFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        SCOPED_TRACE(name.toStdString());
        const QString path = trayFolder + u'/' + name;
        EXPECT_EQ(listed.value(path).toStdString(), "deleteCopy") << "in the tray's folder, but not listed as its copy";
        EXPECT_EQ(QFileInfo(path).size(), largeSize) << "a listed copy is whole";
    }
    EXPECT_TRUE(entries.isEmpty() ? listed.value(large) == u"reference" : !listed.contains(large));
    EXPECT_EQ(QFileInfo(large).size(), largeSize) << "the user's file stays";
}

INSTANTIATE_TEST_SUITE_P(QuitWithWorkInFlightDisplayTest, QuitWhileTheTrayKeepsACopyDisplayTest,
    ::testing::Values(QuitWay {"FromTheTrayMenu",
                          [](testing::RunningProgram&) { return clickTrayMenuEntry(QStringLiteral("Quit")); }},
        // As a session manager at logout.
        QuitWay {"ByTheSessionsTermination",
            [](testing::RunningProgram& program) { return ::kill(pid_t(program.processId()), SIGTERM) == 0; }}),
    [](const ::testing::TestParamInfo<QuitWay>& way) { return std::string(way.param.name); });

// A large file dropped on the notch's AirDrop zone is copied aside before it
// is shared; the user quits meanwhile: the program ends at once and leaves no
// copy, half or whole, that no share will take.
TEST(QuitWithWorkInFlightDisplayTest, QuittingWhileADropForAirDropIsCopiedLeavesNoCopy)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    constexpr qint64 largeSize = qint64(2) << 30;
    QString large;
    testing::RunningProgram program([&](const testing::TemporaryFolder& folder) {
        large = folder.file(QStringLiteral("user/disk.img"));
        ASSERT_TRUE(makeSparseFile(large, largeSize));
        // Only the AirDrop zone: it spans the open notch.
        writeSettings(
            folder, QStringLiteral(R"("settings.live.dragAndDrop.mode":{"type":"string","value":"airDrop"})"));
    });
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();
    quint64 notch = 0;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return (notch = notchWindowOf(program.processId())) != 0; }));

    // A file manager's drag onto the notch; positions come as the pointer
    // moves, so they come until the zone opens. The pointer itself stays away:
    // resting on the notch it would open the notch's own pages.
    ASSERT_TRUE(TestDisplay::run(
        QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("600")}));
    testing::XdndDropSource source({QUrl::fromLocalFile(large).toEncoded()}, {"XdndActionCopy"});
    ASSERT_TRUE(source.isOpen());
    const QPoint onTheNotch(TestDisplay::shownGeometry(notch).center().x(), 12);
    source.enter(notch);
    int step = 0;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        source.moveTo(notch, onTheNotch + QPoint(++step % 2, 0), "XdndActionCopy");
        return TestDisplay::shownGeometry(notch).height() >= 150 || !program.isRunning();
    })) << "the drop zone did not open";
    // Down to its middle, slowly enough to stay on the zone as it grows in.
    int down = onTheNotch.y();
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        const QPoint middle = TestDisplay::shownGeometry(notch).center();
        down = std::min(down + 2, middle.y());
        source.moveTo(notch, QPoint(middle.x() + ++step % 2, down), "XdndActionCopy");
        QTest::qWait(20);
        return (down == middle.y() && source.status() && source.status()->accepted) || !program.isRunning();
    })) << "the zone took no drop";
    source.drop(notch);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return source.finished().has_value() || !program.isRunning(); }));
    ASSERT_TRUE(source.finished() && source.finished()->accepted) << program.ending().toStdString();
    const QString staging = PrivateTemporaryFolder::path(QStringLiteral("AirDrop"));
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] { return isStagingACopy(staging, QStringLiteral("*")) || !program.isRunning(); }, 30000))
        << "the copy never began";
    ASSERT_TRUE(program.isRunning()) << program.ending().toStdString();

    ASSERT_TRUE(clickTrayMenuEntry(QStringLiteral("Quit")));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !program.isRunning(); }, 20000)) << program.ending().toStdString();
    EXPECT_TRUE(endedCleanly(program));
    const QStringList left = QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << "a copy is left for no share: " << left.join(u' ').toStdString();
    EXPECT_EQ(QFileInfo(large).size(), largeSize) << "the user's file stays";
}

// The session's keyring holds the Secret Service's name and answers nothing
// (its daemon stopped where it is) while Smart asks it for the install
// identity at start-up: the user's quit still ends the program at once.
TEST(QuitWithWorkInFlightDisplayTest, QuittingWhileTheKeyringDoesNotAnswerEndsAtOnce)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    if (!testing::SecretServiceSession::unavailableReason().isEmpty()) {
        if (testing::SecretServiceSession::isExpected()) {
            FAIL() << testing::SecretServiceSession::unavailableReason().toStdString();
        }
        GTEST_SKIP() << testing::SecretServiceSession::unavailableReason().toStdString();
    }
    // The program's session bus is the keyring's own.
    const testing::SecretServiceSession keyring;
    ASSERT_TRUE(keyring.isRunning()) << keyring.failure().toStdString();
    keyring.freeze();
    testing::RunningProgram program;
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();

    const QString busName = QStringLiteral("quit-keyring-bus");
    {
        const QDBusConnection bus
            = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), busName);
        ASSERT_TRUE(clickTrayMenuEntry(QStringLiteral("Quit"), bus));
    }
    QDBusConnection::disconnectFromBus(busName);
    // The bus gives up on a question after 25 s: a quit that waited for the keyring took at least that.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !program.isRunning(); }, 20000)) << program.ending().toStdString();
    EXPECT_TRUE(endedCleanly(program));
}

} // namespace
} // namespace larkspire
