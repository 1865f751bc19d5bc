/*
 * Tests the capture of desktop banners from its parts up to the whole: tables for text, icon and
 * application lookup, then the interceptor against a real dunst on a private bus, and last the
 * feature module. In the capture tests a Notify call goes to dunst while a monitor watches the
 * bus; the interceptor turns what it sees into a model, using the test's own desktop entries, and
 * the callback appends it to `received`. Answers arrive through the event loop, so tests wait on a
 * condition with a time limit. A banner meant to be captured has to be sent after attach() has
 * returned.
 */
#include "Features/SystemNotifications/SystemNotificationsInterceptor.h"
#include "Features/SystemNotifications/BannerIcon.h"
#include "Features/SystemNotifications/BannerText.h"
#include "Features/SystemNotifications/SystemNotificationsFeatureModule.h"

#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveFullDiskAccessAuthorization.h"
#include "Platform/Linux/DBusMonitorBannerSource.h"
#include "Platform/Linux/SessionAccessibilityTrust.h"
#include "Platform/Linux/X11NotificationWindowHider.h"
#include "Platform/Linux/XdgInstalledApplications.h"
#include "Support/ChromiumBrowser.h"
#include "Support/FeatureConstructionEnvironment.h"
#include "Support/LogRecorder.h"
#include "Support/NotificationServer.h"
#include "Support/PrivateSessionBus.h"
#include "Support/RecordingOpeners.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QUuid>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

const QString bannerServiceName = QStringLiteral("org.freedesktop.Notifications");

// Reports just what a test puts in, so programs running on the machine have no effect; left alone,
// it reports none.
class FixedRunningApplications final : public RunningApplications {
public:
    QList<RunningApplication> applications;
    QList<RunningApplication> list() const override { return applications; }
};

// Desktop entries in a data folder of the test's own.
class InstalledEntries {
public:
    // The ids double as file names, and the last entry has no icon, for the tests of icon
    // fallback. A failed assertion in add() leaves add() alone; the constructor goes on.
    InstalledEntries()
    {
        QDir(folder.path()).mkpath(QStringLiteral("applications"));
        add(QStringLiteral("org.example.Chat"), QStringLiteral("Chat"), QStringLiteral("chat-icon"));
        add(QStringLiteral("firefox"), QStringLiteral("Firefox"), QStringLiteral("firefox"));
        add(QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome"), QStringLiteral("chrome-icon"));
        add(QStringLiteral("org.example.Noicon"), QStringLiteral("No Icon"), QString());
    }
    // With an empty `icon` the Icon line is left out altogether, instead of being written without
    // a value.
    void add(const QString& id, const QString& name, const QString& icon)
    {
        QFile file(folder.file(QStringLiteral("applications/") + id + QStringLiteral(".desktop")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true\n%2")
                .arg(name, icon.isEmpty() ? QString() : QStringLiteral("Icon=") + icon + u'\n')
                .toUtf8());
    }
    // Looks in this folder alone, so the result does not depend on what the machine has installed.
    // The folder has to outlast the returned object's use.
    std::unique_ptr<InstalledApplications> make() const
    {
        return std::make_unique<XdgInstalledApplications>(XdgApplicationLocator(QStringList {folder.path()}));
    }

private:
    larkspire::testing::TemporaryFolder folder;
};

class BannerResolutionTest : public ::testing::Test {
protected:
    InstalledEntries entries;
    std::unique_ptr<InstalledApplications> installed = entries.make();
    // Tests fill this after the resolver has been built, so the resolver has to ask for the list
    // at lookup time and not keep a copy from its construction.
    FixedRunningApplications running;
    BannerApplicationResolver resolver {*installed, running};
};

// dunst on a bus of the test's own, and an interceptor attached to it.
class BannerCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing display is a failure with its reason, not a skip, so an incomplete setup
        // cannot pass unnoticed.
        if (!larkspire::testing::TestDisplay::isAvailable()) {
            GTEST_FAIL() << larkspire::testing::TestDisplay::missingReason();
        }
        ASSERT_TRUE(bus.isRunning());
        // Qt keeps bus connections by name for the whole process. A fresh name gives each test a
        // connection to its own bus instead of one left from an earlier test.
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            bus.address(), QStringLiteral("banners-") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
        startDunst();
        makeInterceptor(bus.address());
    }

    // `monitorAddress`: where the monitor connects; the bus's own address unless a test gives another.
    void makeInterceptor(const QString& monitorAddress)
    {
        // The interceptor takes ownership below; the plain pointer stays behind so that a test can
        // read what was opened. It is valid until that interceptor goes, and a second call of this
        // function replaces both.
        auto activatorOwned = std::make_unique<larkspire::testing::RecordingApplicationActivator>();
        activator = activatorOwned.get();
        auto hiderOwned = std::make_unique<X11NotificationWindowHider>();
        // No running application is given here, so banners are matched through the desktop entries
        // alone.
        interceptor = std::make_unique<SystemNotificationsInterceptor>(
            SystemNotificationsPlatform {std::make_unique<DBusMonitorBannerSource>(*connection, monitorAddress),
                std::move(hiderOwned), entries.make(), std::make_unique<FixedRunningApplications>(),
                std::move(activatorOwned)},
            trust, scheduler);
        interceptor->onNotificationReceived
            = [this](const SystemNotificationModel& model) { received.push_back(model); };
    }

    void TearDown() override
    {
        // The interceptor goes first, while the bus and the server are still there. gtest runs
        // this also after a failed SetUp(), when the connection may not exist yet.
        interceptor.reset();
        stopDunst();
        if (connection) {
            // Letting go of the object is not enough: Qt holds the named connection until it is
            // disconnected by name.
            QDBusConnection::disconnectFromBus(connection->name());
        }
    }

    // An assertion that fails inside a helper leaves the helper only; the calling test runs on,
    // with the failure recorded.
    void startDunst() { ASSERT_TRUE(dunst.start()) << "dunst did not come up"; }
    void stopDunst() { dunst.stop(); }
    void notifySend(const QStringList& arguments)
    {
        ASSERT_TRUE(dunst.notifySend(arguments)) << "notify-send (libnotify-bin) did not deliver";
    }

    // A Notify of the test's own, to `destination`.
    void notify(const QString& destination, const QString& appName, const QString& summary, const QString& body)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            destination, QStringLiteral("/org/freedesktop/Notifications"), bannerServiceName, QStringLiteral("Notify"));
        // The order and types are those of the Notify call: 0u is the id to replace, none here,
        // and has to be unsigned; -1 leaves the display time to the server.
        call.setArguments({appName, 0u, QString(), summary, body, QStringList(), QVariantMap(), -1});
        // Sent without waiting for an answer, so a destination nobody owns does not hold up the
        // test.
        connection->call(call, QDBus::NoBlock);
    }

    void attach()
    {
        // Starting returns before the monitor is in place, hence the wait. A banner sent in
        // between could be missed.
        interceptor->startMonitoring();
        ASSERT_TRUE(QTest::qWaitFor([this] { return interceptor->isMonitoring(); }, 10000));
    }

    bool waitForBanners(size_t count)
    {
        // More banners than asked for satisfy this too, so a test that rules out extra ones has to
        // check the exact size afterwards.
        return QTest::qWaitFor([&] { return received.size() >= count; }, 10000);
    }

    // Where dunst's banner window is on the display; none while it shows none.
    std::optional<QPoint> dunstWindowPosition() const
    {
        // xdotool lists the windows by class and xwininfo describes each. Both get dunst's own
        // environment, so they look at the display dunst draws on.
        QProcess search;
        search.setProcessEnvironment(dunst.sessionEnvironment());
        search.start(
            QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("Dunst")});
        search.waitForFinished(5000);
        for (const QString& id : QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            QProcess info;
            info.setProcessEnvironment(dunst.sessionEnvironment());
            info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
            info.waitForFinished(5000);
            const QString text = QString::fromLatin1(info.readAllStandardOutput());
            // A window can exist without being shown; the first viewable one decides.
            if (!text.contains(u"IsViewable"_s)) {
                continue;
            }
            // The optional minus sign is needed for a window left of or above the screen's origin.
            static const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
            static const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
            return QPoint(x.match(text).captured(1).toInt(), y.match(text).captured(1).toInt());
        }
        return std::nullopt;
    }

    InstalledEntries entries;
    larkspire::testing::PrivateSessionBus bus {larkspire::testing::PrivateSessionBus::Activation::none};
    std::unique_ptr<QDBusConnection> connection;
    // Takes the bus's address, so the bus has to be declared before it.
    larkspire::testing::NotificationServer dunst {bus.address()};
    SessionAccessibilityTrust trust;
    EventLoopScheduler scheduler;
    larkspire::testing::RecordingApplicationActivator* activator = nullptr;
    std::unique_ptr<SystemNotificationsInterceptor> interceptor;
    // Declared after the interceptor and therefore destroyed before it, although the interceptor's
    // callback writes here; TearDown() drops the interceptor in time.
    std::vector<SystemNotificationModel> received;
};

} // namespace

TEST(BannerText, isPlainAndCut)
{
    struct Case {
        QString text;
        int maximum;
        QString plain;
    };
    // Tags go and entities are decoded, &#233; to é and &#x41; to A, but "<3" opens no tag and
    // stays. Lines that are empty or hold just blanks are dropped, while the space that starts "
    // two" inside the text is kept.
    const std::vector<Case> cases {
        {u"<b>Hi</b> <img src=\"file:///tmp/track.png\" alt=\"pic\"/>there"_s, 100, u"Hi there"_s},
        {u"Fish &amp; chips &lt;3 &#233;&#x41;"_s, 100, u"Fish & chips <3 éA"_s},
        {u"a <3 b"_s, 100, u"a <3 b"_s},
        {u"  padded  "_s, 100, u"padded"_s},
        // A browser's banner: its site, a blank line, then its message.
        {u"<a href=\"http://127.0.0.1:8000/\">127.0.0.1:8000</a>\n\nAll tests passed"_s, 100,
            u"127.0.0.1:8000\nAll tests passed"_s},
        {u"one\r\n \t\r\n\n two\nthree"_s, 100, u"one\n two\nthree"_s},
        {u"abcdef"_s, 4, u"abcd"_s},
        // A flag is one character: never split.
        {u"🇩🇪🇫🇷"_s, 1, u"🇩🇪"_s},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(BannerText::plain(test.text, test.maximum), test.plain) << test.text.toStdString();
    }
}

TEST(MonitoringLifecycleGeneration, advancesAndWraps)
{
    // A new generation counts as 0, and advance() returns the new value, which makes the old one
    // stale.
    MonitoringLifecycleGeneration generation;
    EXPECT_TRUE(generation.isCurrent(0));
    EXPECT_EQ(generation.advance(), 1u);
    EXPECT_FALSE(generation.isCurrent(0));
    // One step past the largest 64-bit value is 0 again, which is well defined for unsigned
    // numbers.
    generation.current = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(generation.advance(), 0u);
}

TEST(SystemNotificationModel, comparesAllButTheIcon)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SystemNotificationModel a {.id = u"1"_s,
        .appName = u"Chat"_s,
        .title = u"Hi"_s,
        .subtitle = std::nullopt,
        .body = u"text"_s,
        .bundleIdentifier = std::nullopt,
        .appIcon = u"chat"_s,
        .receivedDate = now};
    SystemNotificationModel b = a;
    // The icon is the one field that may differ between equal models.
    b.appIcon.reset();
    EXPECT_EQ(a, b);
    // An empty subtitle is not the same as none.
    b.subtitle = QString();
    EXPECT_NE(a, b);
    // Copied again, so that the millisecond added next is the only difference.
    b = a;
    b.receivedDate = now.addMSecs(1);
    EXPECT_NE(a, b);
}

TEST_F(BannerResolutionTest, readsTheApplicationNameFromTheDescription)
{
    // The name is what stands before the first comma. With no description, or nothing before the
    // comma, the title takes its place.
    EXPECT_EQ(BannerApplicationResolver::parseAppName(u"Chat, Ann, See you"_s, u"T"_s), u"Chat"_s);
    EXPECT_EQ(BannerApplicationResolver::parseAppName(QString(), u"T"_s), u"T"_s);
    EXPECT_EQ(BannerApplicationResolver::parseAppName(u", Ann"_s, u"T"_s), u"T"_s);
}

TEST_F(BannerResolutionTest, findsTheApplicationOfABanner)
{
    // The running program's name, Chatter, differs from its entry's name, Chat, so "Chatter" can
    // be found through the running list alone.
    running.applications = {{u"Chatter"_s, u"org.example.Chat"_s}};
    struct Case {
        const char* name;
        QString description;
        QString title;
        std::optional<QString> subtitle;
        QString desktopEntry;
        // Its values run in the order name, title, subtitle, application id, icon. The last two
        // are missing when no application was found, and the icon alone when the entry has none.
        BannerIdentity identity;
    };
    // With osascript as the sender, a title that names an application becomes the name and the
    // subtitle moves up: "Firefox", "Saved" gives the name Firefox and the title Saved. "Backup"
    // names none, so its texts stay where they were. An empty title is replaced by the sender's
    // name.
    const std::vector<Case> cases {
        {"runningByName", u"Chatter"_s, u"Ann"_s, std::nullopt, {},
            {u"Chatter"_s, u"Ann"_s, std::nullopt, u"org.example.Chat"_s, u"chat-icon"_s}},
        {"runningById", u"org.example.chat"_s, u"Ann"_s, std::nullopt, {},
            {u"org.example.chat"_s, u"Ann"_s, std::nullopt, u"org.example.Chat"_s, u"chat-icon"_s}},
        {"alias", u" google chrome "_s, u"Download"_s, std::nullopt, {},
            {u"google chrome"_s, u"Download"_s, std::nullopt, u"com.google.Chrome"_s, u"chrome-icon"_s}},
        {"letterCase", u"Firefox"_s, u"Tab"_s, std::nullopt, {},
            {u"Firefox"_s, u"Tab"_s, std::nullopt, u"firefox"_s, u"firefox"_s}},
        {"emptyTitle", u"firefox"_s, QString(), std::nullopt, {},
            {u"firefox"_s, u"firefox"_s, std::nullopt, u"firefox"_s, u"firefox"_s}},
        {"byTitle", u"Unknown Sender"_s, u"firefox"_s, std::nullopt, {},
            {u"Unknown Sender"_s, u"firefox"_s, std::nullopt, u"firefox"_s, u"firefox"_s}},
        {"scriptHost", u"osascript"_s, u"Firefox"_s, u"Saved"_s, {},
            {u"Firefox"_s, u"Saved"_s, std::nullopt, u"firefox"_s, u"firefox"_s}},
        {"scriptHostUnknownTitle", u"osascript"_s, u"Backup"_s, u"Done"_s, {},
            {u"osascript"_s, u"Backup"_s, u"Done"_s, std::nullopt, std::nullopt}},
        {"desktopEntryFirst", u"chat-daemon"_s, u"Ann"_s, std::nullopt, u"org.example.Chat"_s,
            {u"chat-daemon"_s, u"Ann"_s, std::nullopt, u"org.example.Chat"_s, u"chat-icon"_s}},
        {"iconlessEntry", u"org.example.Noicon"_s, u"Hi"_s, std::nullopt, {},
            {u"org.example.Noicon"_s, u"Hi"_s, std::nullopt, u"org.example.Noicon"_s, std::nullopt}},
        {"nothing", u"../../bin/sh"_s, u"x"_s, std::nullopt, u"../evil"_s,
            {u"../../bin/sh"_s, u"x"_s, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The desktop entry goes before the description: chat-daemon matches no entry, yet
        // org.example.Chat is found. Texts shaped like paths find nothing, and the description
        // still serves as the name.
        EXPECT_EQ(resolver.identity(test.description, test.title, test.subtitle, test.desktopEntry), test.identity);
    }
}

TEST_F(BannerCaptureTest, capturesBannersSentToTheServerOnce)
{
    attach();
    // The application comes from the desktop-entry hint, while the name shown stays the one given
    // with -a.
    notifySend({QStringLiteral("-a"), QStringLiteral("chat-daemon"), QStringLiteral("-h"),
        QStringLiteral("string:desktop-entry:org.example.Chat"), QStringLiteral("Ann"),
        QStringLiteral("<b>See</b> you <img src=\"/tmp/none.png\" alt=\"x\"/>&amp; later")});
    ASSERT_TRUE(waitForBanners(1));
    const SystemNotificationModel& banner = received[0];
    EXPECT_EQ(banner.appName, u"chat-daemon"_s);
    EXPECT_EQ(banner.title, u"Ann"_s);
    // The bold and image tags are gone and &amp; has become an ampersand; the blanks around them
    // are kept.
    EXPECT_EQ(banner.body, u"See you & later"_s);
    EXPECT_EQ(banner.subtitle, std::nullopt);
    EXPECT_EQ(banner.bundleIdentifier, u"org.example.Chat"_s);
    EXPECT_EQ(banner.appIcon, u"chat-icon"_s);
    EXPECT_EQ(QUuid(banner.id).isNull(), false);

    // The same banner again within 30 s is not delivered; another body is.
    notifySend({QStringLiteral("-a"), QStringLiteral("chat-daemon"), QStringLiteral("-h"),
        QStringLiteral("string:desktop-entry:org.example.Chat"), QStringLiteral("Ann"),
        QStringLiteral("<b>See</b> you <img src=\"/tmp/none.png\" alt=\"x\"/>&amp; later")});
    // Differs from the repeat in sender, title and body, so it cannot be held back as the same
    // banner.
    notify(bannerServiceName, QStringLiteral("firefox"), QStringLiteral("Download"), QStringLiteral("done"));
    // Banners are captured in the order they were sent: the repeat would come before the other body.
    ASSERT_TRUE(waitForBanners(2));
    // waitForBanners() would accept three as well; the exact count shows that the repeat was held
    // back.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].bundleIdentifier, u"firefox"_s);

    // A Notify to another name is no banner; one to the server's own address is.
    notify(QStringLiteral("org.example.Other"), QStringLiteral("firefox"), QStringLiteral("Elsewhere"), QString());
    // The server's unique name on the bus. A call sent there does not carry the well-known name as
    // its destination, so the monitor has to know who owns that name.
    const QString owner = connection->interface()->serviceOwner(bannerServiceName).value();
    notify(owner, QStringLiteral("firefox"), QStringLiteral("Direct"), QString());
    // As above: the one to another name would come before the one to the server's address.
    ASSERT_TRUE(waitForBanners(3));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].title, u"Direct"_s);
    // dunst still answers: the monitor took part in nothing.
    EXPECT_TRUE(connection->interface()->isServiceRegistered(bannerServiceName).value());

    // Opening goes by the application found for the banner. The activator notes the id and starts
    // nothing.
    EXPECT_TRUE(interceptor->open(received[0]));
    EXPECT_EQ(activator->opened, QStringList {u"org.example.Chat"_s});
}

// A notification of GLib's (GNotification, as a GTK or Python program sends
// it), with `icon`, a themed ("theme:<name>") or a file ("file:<path>") icon:
// GLib sends it as the "image-path" hint. It runs until the test ends it.
std::unique_ptr<QProcess> sendThroughGio(
    const QProcessEnvironment& session, const QString& title, const QString& kind, const QString& icon)
{
    // With -c, sys.argv[0] is "-c" itself, so the title, the kind and the icon are arguments 1 to
    // 3. The main loop at the end keeps the process alive after the notification is sent.
    static const QString script = uR"(import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
application = Gio.Application.new("org.larkspire.IconTest", Gio.ApplicationFlags.NON_UNIQUE)
application.register(None)
notification = Gio.Notification.new(sys.argv[1])
notification.set_body("Backup finished")
if sys.argv[2] == "theme":
    notification.set_icon(Gio.ThemedIcon.new(sys.argv[3]))
else:
    notification.set_icon(Gio.FileIcon.new(Gio.File.new_for_path(sys.argv[3])))
application.send_notification(None, notification)
GLib.MainLoop().run()
)"_s;
    auto sender = std::make_unique<QProcess>();
    // The session's environment leads GLib to the private bus instead of the desktop's own.
    sender->setProcessEnvironment(session);
    sender->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's own interpreter, which has its GObject bindings (python3-gi).
    sender->start(u"/usr/bin/python3"_s, {u"-c"_s, script, title, kind, icon});
    // The caller owns the process; destroying a QProcess that still runs kills it, so an assertion
    // that leaves the test early does not leave the sender behind.
    return sender;
}

// The banner's own icon where its application's entry gives none: GLib's
// themed and file icons (the "image-path" hint) and notify-send's icon
// (app_icon), named, by path, by file URL or through a link. It never stands
// in for the entry's own icon, and what is no file is dropped.
TEST_F(BannerCaptureTest, takesTheBannersOwnIconWhereItsApplicationGivesNone)
{
    larkspire::testing::TemporaryFolder files;
    // The blank and the # have to be escaped in a URL: the file name becomes disk%20%231.png
    // there. Unescaped, the # would begin a fragment and cut the path short.
    const QString png = QFileInfo(files.file(u"disk #1.png"_s)).absoluteFilePath();
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    const QString link = files.file(u"link.png"_s);
    ASSERT_TRUE(QFile::link(png, link));
    // Not a FIFO: dunst itself would wait on it for ever (BannerIcon's own test has those).
    const QString folder = files.file(u"folder.png"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    // Icons given as files come back with links resolved, so the expected path has to be the
    // canonical one, also where the temporary folder itself lies behind a link.
    const QString canonicalPng = QFileInfo(png).canonicalFilePath();
    attach();

    // With `gioKind` set the banner goes through GLib and the first argument is its icon; without
    // it the arguments go to notify-send as they are.
    struct Case {
        const char* tag;
        std::optional<QString> gioKind;
        QStringList arguments;
        std::optional<QString> icon;
    };
    const QString fileUrl = QUrl::fromLocalFile(png).toString(QUrl::FullyEncoded);
    // The last two rows differ in the entry alone: Chat has an icon, which wins over the one sent,
    // and Noicon has none, so the sent one is used.
    const std::vector<Case> cases {
        {"GLib, a themed icon", u"theme"_s, {u"drive-harddisk"_s}, u"drive-harddisk"_s},
        {"GLib, a file icon", u"file"_s, {png}, canonicalPng},
        {"notify-send, a theme name", std::nullopt, {u"-i"_s, u"drive-harddisk"_s}, u"drive-harddisk"_s},
        {"notify-send, a file URL", std::nullopt, {u"-i"_s, fileUrl}, canonicalPng},
        {"notify-send, a link", std::nullopt, {u"-i"_s, link}, canonicalPng},
        {"notify-send, a folder", std::nullopt, {u"-i"_s, folder}, std::nullopt},
        {"notify-send, a web address", std::nullopt, {u"-i"_s, u"http://example.invalid/a.png"_s}, std::nullopt},
        {"notify-send, a relative path", std::nullopt, {u"-i"_s, u"../icons/a.png"_s}, std::nullopt},
        {"an entry with an icon of its own", std::nullopt,
            {u"-h"_s, u"string:desktop-entry:org.example.Chat"_s, u"-i"_s, u"drive-harddisk"_s}, u"chat-icon"_s},
        {"an entry without an icon", std::nullopt,
            {u"-h"_s, u"string:desktop-entry:org.example.Noicon"_s, u"-i"_s, u"drive-harddisk"_s}, u"drive-harddisk"_s},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.tag);
        // Banners pile up in `received` over the loop, so each pass waits for one more than it
        // found.
        const size_t before = received.size();
        // The tag as title makes each banner a different one. With the same title and body
        // throughout, the check for repeats could hold back later cases.
        const QString title = QString::fromLatin1(test.tag);
        std::unique_ptr<QProcess> gio;
        if (test.gioKind) {
            gio = sendThroughGio(dunst.sessionEnvironment(), title, *test.gioKind, test.arguments.first());
        } else {
            notifySend(test.arguments + QStringList {title, u"Backup finished"_s});
        }
        ASSERT_TRUE(waitForBanners(before + 1)) << (gio ? gio->readAllStandardOutput().toStdString() : "");
        EXPECT_EQ(received.back().title, title);
        EXPECT_EQ(received.back().appIcon, test.icon);
        if (gio) {
            // The script's main loop does not end by itself.
            gio->terminate();
            gio->waitForFinished(5000);
        }
    }
}

// What a sender names is taken only as a theme icon name or a regular file of
// a bounded size; what would hold up or mislead the image reader is dropped.
TEST(BannerIcon, takesThemeNamesAndRegularFilesOnly)
{
    larkspire::testing::TemporaryFolder files;
    const QString png = files.file(u"a.png"_s);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png));
    const QString canonical = QFileInfo(png).canonicalFilePath();
    // Opening a FIFO for reading waits for a writer, and there is none here. The link beside it
    // shows that the target's type counts, not the link's.
    const QString fifo = files.file(u"pipe.png"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fifoLink = files.file(u"pipe-link.png"_s);
    ASSERT_TRUE(QFile::link(fifo, fifoLink));
    // A link whose target does not exist.
    const QString dangling = files.file(u"dangling.png"_s);
    ASSERT_TRUE(QFile::link(files.file(u"gone.png"_s), dangling));
    const QString huge = files.file(u"huge.png"_s);
    QFile hugeFile(huge);
    // resize() sets the length without writing any data, one byte above the limit.
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly) && hugeFile.resize(BannerIcon::maximumFileBytes + 1));
    hugeFile.close();
    // Names are trimmed first, then refused when empty, too long, starting with a dot or
    // containing a blank or a slash. A file URL has to be local: one naming a host is refused
    // although it ends in a path.
    const std::vector<std::pair<QString, std::optional<QString>>> cases {
        {u"drive-harddisk"_s, u"drive-harddisk"_s},
        {u"  org.example.App  "_s, u"org.example.App"_s},
        {png, canonical},
        {QUrl::fromLocalFile(png).toString(), canonical},
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u"a name"_s, std::nullopt},
        {u"../a.png"_s, std::nullopt},
        {u"icons/a"_s, std::nullopt},
        {u".hidden"_s, std::nullopt},
        {QString(BannerIcon::maximumNameCharacters + 1, u'a'), std::nullopt},
        {u"http://example.invalid/a.png"_s, std::nullopt},
        {u"file://elsewhere/tmp/a.png"_s, std::nullopt},
        {fifo, std::nullopt},
        {fifoLink, std::nullopt},
        {dangling, std::nullopt},
        {u"/dev/zero"_s, std::nullopt},
        {files.path(), std::nullopt},
        {huge, std::nullopt},
    };
    for (const auto& [sent, expected] : cases) {
        // Cut to 80 characters, so that the overlong name does not flood a failure message.
        EXPECT_EQ(BannerIcon::usable(sent), expected) << sent.left(80).toStdString();
    }
}

// Debian's Chromium showing a page's web notification: its body is the site's
// address, a blank line and the message, and the message is what shows.
TEST_F(BannerCaptureTest, aWebPageNotificationFromChromiumShowsItsMessage)
{
    attach();
    larkspire::testing::TemporaryFolder folder;
    larkspire::testing::SlowWebServer server(1, 1);
    ASSERT_NE(server.port(), 0) << "the web server did not start";
    larkspire::testing::ChromiumBrowser browser(folder.path(), bus.address());
    // Granted before the browser starts, as nothing in this test would answer a question about
    // permission.
    browser.allowNotifications();
    ASSERT_TRUE(browser.start(server.notificationPage(u"Build finished"_s, u"All 42 tests passed"_s)))
        << "chromium is not installed or ended at once";
    // A browser takes far longer to start than notify-send, so this wait is longer than that of
    // waitForBanners().
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 60000)) << "Chromium sent no notification";
    const SystemNotificationModel& banner = received[0];
    EXPECT_EQ(banner.title, u"Build finished"_s);
    // The blank line between address and message is dropped, which leaves two lines. The port
    // differs from run to run and is filled in here.
    EXPECT_EQ(banner.body, u"127.0.0.1:%1\nAll 42 tests passed"_s.arg(server.port()));
}

TEST_F(BannerCaptureTest, cutsAHugeBodyAndLogsOnlyLengths)
{
    // Recording starts before the capture does, so that it also holds what attaching logs.
    larkspire::testing::LogRecorder log("larkspire.feature.systemnotifications");
    attach();
    // A body of 1,048,576 characters, which has to arrive cut to exactly the limit.
    const QString body = QString(1024 * 1024, u'x');
    notify(bannerServiceName, QStringLiteral("firefox"), QStringLiteral("Secret 123456"), body);
    ASSERT_TRUE(waitForBanners(1));
    EXPECT_EQ(received[0].body->size(), BannerText::maximumBodyCharacters);
    EXPECT_TRUE(log.contains(u"Captured system notification"_s));
    // The digits are part of the title, so finding them in the log would mean that the banner's
    // text was written there.
    EXPECT_FALSE(log.contains(u"123456"_s));
}

TEST_F(BannerCaptureTest, followsTheServerAcrossARestart)
{
    attach();
    const qint64 firstServer = interceptor->targetPID();
    EXPECT_EQ(firstServer, dunst.processId());
    const std::uint64_t firstRun = interceptor->monitoringGeneration().current;

    stopDunst();
    // The loss has to be noticed before the new server starts. Otherwise the next wait would be
    // met at once by the first run, which still counts as monitoring.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !interceptor->isMonitoring(); }, 5000));
    startDunst();
    // Nothing here asks for monitoring again; the interceptor attaches by itself once the server
    // is back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return interceptor->isMonitoring(); }, 5000));
    EXPECT_EQ(interceptor->targetPID(), dunst.processId());
    // A new run has a higher generation, which tells it from the first one even if everything else
    // looked the same.
    EXPECT_GT(interceptor->monitoringGeneration().current, firstRun);

    notifySend({QStringLiteral("After"), QStringLiteral("restart")});
    ASSERT_TRUE(waitForBanners(1));
    EXPECT_EQ(received[0].title, u"After"_s);
}

// The monitor on a bus of its own, so that its bus can go while the server stays.
TEST_F(BannerCaptureTest, aMonitorTheBusEndsIsReportedAndAttachedAgainOnceTheBusIsBack)
{
    larkspire::testing::PrivateSessionBus monitorBus {larkspire::testing::PrivateSessionBus::Activation::none};
    ASSERT_TRUE(monitorBus.isRunning());
    // Takes the place of the interceptor from SetUp(). Its monitor listens on the second bus,
    // while the server is still looked up on the first, where dunst stays up.
    makeInterceptor(monitorBus.address());
    attach();
    const std::uint64_t firstRun = interceptor->monitoringGeneration().current;

    monitorBus.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !interceptor->isMonitoring(); }, 10000))
        << "capture counts as running on a bus that is gone";
    // The interceptor was given the address once, so the bus has to come back under the same one
    // to be found.
    ASSERT_TRUE(monitorBus.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return interceptor->isMonitoring(); }, 15000));
    // dunst was not restarted, so the process is the same as before, although the run is a new
    // one.
    EXPECT_EQ(interceptor->targetPID(), dunst.processId());
    EXPECT_GT(interceptor->monitoringGeneration().current, firstRun);
}

TEST_F(BannerCaptureTest, capturesNothingWhileOffAndStartsOnce)
{
    // While capture is off, a request to start has no effect. Switching it on then starts the
    // monitoring without a further call.
    interceptor->setEnabled(false);
    interceptor->startMonitoring();
    EXPECT_FALSE(interceptor->isMonitoring());
    interceptor->setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return interceptor->isMonitoring(); }, 10000));
    const std::uint64_t run = interceptor->monitoringGeneration().current;
    // Enabling and starting again during a run must not begin another one, which would show as a
    // changed generation.
    interceptor->setEnabled(true);
    interceptor->startMonitoring();
    EXPECT_EQ(interceptor->monitoringGeneration().current, run);

    // A banner on its way while capture stops is dropped.
    notify(bannerServiceName, QStringLiteral("firefox"), QStringLiteral("Late"), QString());
    // No event is processed between sending and stopping, so the banner has not been delivered
    // when the capture ends.
    interceptor->stopMonitoring();
    // Captured again, a banner sent now comes after whatever of the one on its way would have.
    interceptor->startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([this] { return interceptor->isMonitoring(); }, 10000));
    notify(bannerServiceName, QStringLiteral("firefox"), QStringLiteral("After"), QString());
    ASSERT_TRUE(waitForBanners(1));
    EXPECT_EQ(received.front().title, u"After"_s) << "the banner on its way at the stop was dropped";
}

// A bus that is not there, and one that takes the connection but never speaks:
// starting returns at once, and the failure comes back as the attach failure.
TEST_F(BannerCaptureTest, reportsAMonitorTheBusDoesNotGrantAsTheAttachFailure)
{
    larkspire::testing::TemporaryFolder sockets;
    // Bound and listening, but nothing accepts or answers. The kernel still lets a client connect,
    // so the monitor gets a connection and then silence.
    const QString silentPath = sockets.file(QStringLiteral("silent"));
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The structure is zeroed above and its last byte is left out of the copy, so the path stays
    // terminated.
    std::strncpy(address.sun_path, silentPath.toLocal8Bit().constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(silent, 4), 0);

    // The first path has no socket, so connecting fails outright; the second connects and has to
    // be given up after a while.
    for (const QString& path : {sockets.file(QStringLiteral("missing")), silentPath}) {
        SCOPED_TRACE(path.toStdString());
        // A recorder for each path, so the failure logged for the first cannot pass for that of
        // the second.
        larkspire::testing::LogRecorder log("larkspire.feature.systemnotifications");
        makeInterceptor(QStringLiteral("unix:path=") + path);
        interceptor->startMonitoring();
        // The answer comes back through the event loop, never while starting.
        EXPECT_FALSE(log.contains(u"Failed to attach"_s));
        EXPECT_FALSE(interceptor->isMonitoring());
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"Failed to attach"_s); }, 10000));
        EXPECT_FALSE(interceptor->isMonitoring());
        // 0 stands for no server being watched.
        EXPECT_EQ(interceptor->targetPID(), 0);
    }
    ::close(silent);
}

TEST_F(BannerCaptureTest, movesTheServersBannerWindowsOffScreen)
{
    // Set before the capture begins, so hiding is already wanted when the first banner appears.
    interceptor->setHideNativeBanners(true);
    attach();
    ASSERT_TRUE(interceptor->canHideNativeBanners());
    notifySend({QStringLiteral("Hidden"), QStringLiteral("banner")});
    ASSERT_TRUE(waitForBanners(1));
    // Kept outside the condition, so that the failure message and the check of the other
    // coordinate use the last position read. The message shows -1 when no window was found.
    std::optional<QPoint> position;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            position = dunstWindowPosition();
            return position && position->x() == X11NotificationWindowHider::offScreenPosition;
        },
        5000))
        << "dunst's window is at " << (position ? position->x() : -1);
    EXPECT_EQ(position->y(), X11NotificationWindowHider::offScreenPosition);
}

// A banner dunst shows before capture begins is moved away as capture begins,
// not left beside the notch's.
TEST_F(BannerCaptureTest, movesABannerWindowAlreadyOnScreenWhenHidingBegins)
{
    // Critical: it stays until it is closed.
    notifySend({QStringLiteral("--urgency=critical"), QStringLiteral("Shown"), QStringLiteral("before")});
    std::optional<QPoint> position;
    // The window has to be seen at its ordinary place first; otherwise the move checked below
    // would prove nothing about a banner shown earlier.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (position = dunstWindowPosition()).has_value(); }, 5000));
    ASSERT_NE(position->x(), X11NotificationWindowHider::offScreenPosition);
    interceptor->setHideNativeBanners(true);
    attach();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Read anew at each try, as the window moves some time after attaching. Both
            // coordinates have to match at once.
            position = dunstWindowPosition();
            return position
                && *position
                == QPoint(X11NotificationWindowHider::offScreenPosition, X11NotificationWindowHider::offScreenPosition);
        },
        5000))
        << "dunst's window is at " << (position ? position->x() : -1) << "," << (position ? position->y() : -1);
}

TEST(SystemNotificationsFeatureModule, handsItsInterceptorToTheShellCapturingNothingUnderUITests)
{
    bool madePlatform = false;
    // The factory notes that it was called. Under UI tests the module has to do without it, so the
    // flag stays false.
    SystemNotificationsFeatureModule module([&] {
        madePlatform = true;
        return SystemNotificationsFeatureModule::inactivePlatform();
    });
    larkspire::testing::FeatureConstructionEnvironment context;
    context.construct(module, true);
    ASSERT_NE(module.interceptor(), nullptr);
    // The shell gets the very interceptor the module holds, not a second one.
    EXPECT_EQ(context.services.systemNotifications, module.interceptor());
    EXPECT_FALSE(madePlatform);
    // The interceptor exists, but a request to start leaves it idle and it offers no hiding of
    // banners, so callers need no special case for UI tests.
    module.interceptor()->startMonitoring();
    EXPECT_FALSE(module.interceptor()->isMonitoring());
    EXPECT_FALSE(module.interceptor()->canHideNativeBanners());
}
