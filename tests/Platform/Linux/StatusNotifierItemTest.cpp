/*
 * Drives a tray item over a private D-Bus session bus, with a double playing the watcher and a
 * second connection playing the panel. The fixture gives the item a connection, a generated icon
 * and a callback that returns the test's own entries. A typical test starts a watcher, makes the
 * item visible, waits for isShown(), then reads properties or the menu over the bus. Item and
 * panel share one thread, so a wait for the item's answer must keep the event loop turning.
 */
#include "Platform/Linux/StatusNotifierItem.h"

#include "Support/PrivateSessionBus.h"
#include "Support/ProcessMappings.h"
#include "Support/StatusNotifierWatcherDouble.h"
#include "Support/TemporaryFolder.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using Entry = StatusItem::MenuEntry;

// gtest makes a new fixture for each test, so the bus, the connections and the entries start
// afresh; state of the process itself, such as a loaded plugin, does not.
class StatusNotifierItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body but not TearDown(), which therefore has to
        // cope with an item that was never made.
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        // An SVG file, as the program's icon is.
        QFile icon(folder.file(QStringLiteral("icon.svg")));
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
        // One opaque square of a single colour, so the first pixel drawn from it is known: ff 11
        // 22 33 as alpha, red, green and blue.
        icon.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                   R"(<rect width="8" height="8" fill="#112233"/></svg>)");
        icon.close();
        // The item's connection is not the client's, so calls and answers really cross the bus.
        item = std::make_unique<StatusNotifierItem>(connection(u"item"), QStringLiteral("Larkspire"), icon.fileName());
        // The callback returns the entries as they are when it is called, so a test changes the
        // menu by changing the list.
        item->setMenuEntries([this] { return entries; });
    }

    void TearDown() override
    {
        // The item goes first, while its connection is still registered by name.
        item.reset();
        for (const QString& name : connectionNames) {
            QDBusConnection::disconnectFromBus(name);
        }
    }

    QDBusConnection connection(QStringView role)
    {
        // connectToBus() returns the existing connection when a name is already in use in the
        // process, so the UUID keeps the tests' connections apart. The name is kept because
        // TearDown() can only disconnect by name.
        connectionNames.append(role.toString() + QUuid::createUuid().toString(QUuid::Id128));
        return QDBusConnection::connectToBus(bus.address(), connectionNames.last());
    }

    // The caller owns the watcher: resetting the pointer plays a watcher that leaves the bus.
    std::unique_ptr<testing::StatusNotifierWatcherDouble> startWatcher()
    {
        auto watcher = std::make_unique<testing::StatusNotifierWatcherDouble>(bus.address());
        EXPECT_TRUE(watcher->isRunning());
        return watcher;
    }

    // Calls the item from another connection, letting this thread serve the call.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(item->serviceName(), path, interface, method);
        message.setArguments(args);
        // A blocking call would wait for an answer that only this thread's event loop can produce,
        // so the call is sent asynchronously and qWaitFor() turns the loop.
        QDBusPendingCall pending = client.asyncCall(message);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 10000));
        // If the wait ran out, reply() gives a message of type InvalidMessage, so a caller that
        // checks for ReplyMessage fails as well.
        return pending.reply();
    }

    QVariant itemProperty(const QString& name)
    {
        const QDBusMessage reply
            = call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("Get"), {QStringLiteral("org.kde.StatusNotifierItem"), name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // Get wraps its result in a variant, which is unwrapped here. After an error reply
        // value(0) is an invalid QVariant, so the caller's comparison fails without reading past
        // the list.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    QDBusMessage callMenu(const QString& method, const QVariantList& args)
    {
        return call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"), method, args);
    }

    DBusMenuLayoutItem layout()
    {
        // Parent 0 is the root, depth -1 asks for all levels and the empty list for all
        // properties.
        const QDBusMessage reply = callMenu(QStringLiteral("GetLayout"), {0, -1, QStringList()});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        DBusMenuLayoutItem root;
        // The reply holds the revision first and the layout second; the nested structure arrives
        // as a QDBusArgument and has to be streamed into its type.
        reply.arguments().value(1).value<QDBusArgument>() >> root;
        return root;
    }

    // gdbus, the client of another D-Bus library, run as a panel would run it
    // while this thread serves the item; its exit code and its output.
    std::pair<int, QString> gdbus(const QString& command, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // gdbus finds the session bus through this variable; with the inherited value it would
        // look for the item on another bus.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        QProcess process;
        process.setProcessEnvironment(environment);
        // gdbus prints errors on stderr; merging the channels puts them in the returned string,
        // where a test can look for the error's name.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("gdbus"),
            QStringList {command, QStringLiteral("--session"), QStringLiteral("--dest"), item->serviceName(),
                QStringLiteral("--object-path"), QStringLiteral("/MenuBar")}
                + arguments);
        EXPECT_TRUE(process.waitForStarted()) << "gdbus did not start";
        // waitForFinished() would stop the event loop and leave gdbus without an answer. The 30
        // seconds outlast the 20 that gdbusMenuCall() allows, so an unanswered call ends with
        // gdbus's own time-out error.
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
        return {process.exitCode(), QString::fromUtf8(process.readAll()).trimmed()};
    }
    std::pair<int, QString> gdbusMenuCall(const QString& method, const QStringList& arguments)
    {
        return gdbus(QStringLiteral("call"),
            QStringList {QStringLiteral("--timeout"), QStringLiteral("20"), QStringLiteral("--method"),
                u"com.canonical.dbusmenu."_s + method}
                + arguments);
    }

    // The bus daemon answers this, not the item, so a blocking call does no harm here.
    bool isNameOnTheBus() { return client.interface()->isServiceRegistered(item->serviceName()).value(); }

    // Declaration order matters: the initialiser of client calls connection(), which needs bus and
    // connectionNames to exist. Destruction runs the other way, so the bus goes last.
    testing::PrivateSessionBus bus;
    QStringList connectionNames;
    QDBusConnection client = connection(u"client");
    // A menu id is the index in this list plus one: ids 1 to 4 are a text, a separator, an enabled
    // command and a disabled one.
    QList<Entry> entries {{Entry::Kind::text, QStringLiteral("Version: v1"), {}, true},
        {Entry::Kind::separator, {}, {}, true},
        {Entry::Kind::command, QStringLiteral("Open_Larkspire"), QStringLiteral("larkspire"), true},
        {Entry::Kind::command, QStringLiteral("Check for Updates"), {}, false}};
    testing::TemporaryFolder folder;
    std::unique_ptr<StatusNotifierItem> item;
};

TEST_F(StatusNotifierItemTest, ShownItRegistersItsOwnNameWithTheWatcherAsAMenuOnlyItem)
{
    const auto watcher = startWatcher();
    item->setVisible(true);

    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    EXPECT_EQ(watcher->registeredItems(), QStringList {item->serviceName()});
    EXPECT_TRUE(item->serviceName().startsWith(QStringLiteral("org.kde.StatusNotifierItem-")));
    // A menu-only item: hosts open the menu on a left click as on a right click.
    EXPECT_EQ(itemProperty(QStringLiteral("ItemIsMenu")), QVariant(true));
    // The path announced here is the one that callMenu() and gdbus() use.
    EXPECT_EQ(itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));
    EXPECT_EQ(itemProperty(QStringLiteral("Title")), QVariant(QStringLiteral("Larkspire")));

    StatusNotifierIconPixmaps pixmaps;
    itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> pixmaps;
    ASSERT_FALSE(pixmaps.isEmpty());
    for (const StatusNotifierIconPixmap& pixmap : pixmaps) {
        // Four bytes a pixel and no padding between rows: 8 by 8 pixels would take 256 bytes.
        EXPECT_EQ(pixmap.argb.size(), pixmap.width * pixmap.height * 4);
    }
    // Alpha, red, green, blue, in that order.
    EXPECT_EQ(pixmaps.first().argb.left(4), QByteArray("\xff\x11\x22\x33", 4));
}

// The mapped SVG plugin is the sign that the icon was drawn: absent before and after the item is
// shown, present once IconPixmap has been read.
TEST_F(StatusNotifierItemTest, ItsIconIsReadOnlyWhenAHostFirstAsksForIt)
{
    const QString svgIconEngine = QStringLiteral("libqsvgicon.so");
    // Holds only if nothing has loaded the plugin earlier in this process; reading IconPixmap, as
    // is done further down, loads it.
    EXPECT_FALSE(testing::isMappedInThisProcess(svgIconEngine));
    const auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    EXPECT_FALSE(testing::isMappedInThisProcess(svgIconEngine));

    StatusNotifierIconPixmaps pixmaps;
    itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> pixmaps;
    EXPECT_FALSE(pixmaps.isEmpty());
    EXPECT_TRUE(testing::isMappedInThisProcess(svgIconEngine));
}

TEST_F(StatusNotifierItemTest, WithoutAWatcherItStaysUnshownUntilOneStarts)
{
    QSignalSpy shown(item.get(), &StatusItem::shownChanged);
    item->setVisible(true);
    EXPECT_FALSE(item->isShown());
    // No wait stands between setVisible() and this check, so the name has to be claimed by the
    // time that call returns, watcher or not.
    EXPECT_TRUE(isNameOnTheBus());

    const auto watcher = startWatcher();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    EXPECT_EQ(watcher->registeredItems(), QStringList {item->serviceName()});
    // One change in all: becoming visible without a watcher must not be signalled as one.
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(StatusNotifierItemTest, HidingReleasesTheNameAndARestartedWatcherGetsTheItemAgain)
{
    auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));

    item->setVisible(false);
    // Hiding has to take effect within setVisible() itself, as nothing waits here.
    EXPECT_FALSE(item->isShown());
    EXPECT_FALSE(isNameOnTheBus());

    item->setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    watcher.reset();
    // Without this wait the next one could pass on the old watcher's state, before the item has
    // noticed that it left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item->isShown(); }, 10000));
    watcher = startWatcher();
    // Nobody calls setVisible() again: the item has to notice the new watcher and register by
    // itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    EXPECT_EQ(watcher->registeredItems(), QStringList {item->serviceName()});
}

TEST_F(StatusNotifierItemTest, TheMenuLayoutHoldsTheEntriesInOrder)
{
    const auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));

    const DBusMenuLayoutItem root = layout();
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.properties.value(QStringLiteral("children-display")), QVariant(QStringLiteral("submenu")));
    ASSERT_EQ(root.children.size(), 4);
    // The maps are compared whole, so a property left at its default must not be sent: the enabled
    // command has no "enabled" key. The text entry is sent as disabled although its flag in the
    // list is true. The underscore is doubled because a single one marks an access key.
    const QVariantMap expected[] = {
        {{QStringLiteral("label"), QStringLiteral("Version: v1")}, {QStringLiteral("enabled"), false}},
        {{QStringLiteral("type"), QStringLiteral("separator")}},
        {{QStringLiteral("label"), QStringLiteral("Open__Larkspire")},
            {QStringLiteral("icon-name"), QStringLiteral("larkspire")}},
        {{QStringLiteral("label"), QStringLiteral("Check for Updates")}, {QStringLiteral("enabled"), false}},
    };
    for (int index = 0; index < root.children.size(); ++index) {
        EXPECT_EQ(root.children.at(index).id, index + 1);
        EXPECT_EQ(root.children.at(index).properties, expected[index]) << index;
        EXPECT_TRUE(root.children.at(index).children.isEmpty());
    }
    const QDBusMessage one = callMenu(QStringLiteral("GetProperty"), {3, QStringLiteral("label")});
    EXPECT_EQ(one.arguments().value(0).value<QDBusVariant>().variant(), QVariant(QStringLiteral("Open__Larkspire")));
    // Id 9 belongs to no entry, so the call gets an error and not an empty layout.
    EXPECT_EQ(callMenu(QStringLiteral("GetLayout"), {9, -1, QStringList()}).type(), QDBusMessage::ErrorMessage);
}

TEST_F(StatusNotifierItemTest, AClickOnAnEnabledCommandReportsItsIndex)
{
    const auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    QSignalSpy chosen(item.get(), &StatusItem::menuEntryChosen);

    // Only the last event may count: 1 is a text, 2 a separator, the first event for 3 is no
    // click, and 4 is disabled. The ignored ones still get a normal reply.
    const struct {
        int id;
        const char* event;
    } events[] = {{1, "clicked"}, {2, "clicked"}, {3, "hovered"}, {4, "clicked"}, {3, "clicked"}};
    for (const auto& event : events) {
        const QDBusMessage reply = callMenu(QStringLiteral("Event"),
            {event.id, QString::fromLatin1(event.event), QVariant::fromValue(QDBusVariant(0)), 0u});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the index in the list, not the menu id: id 3 is index 2.
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
}

TEST_F(StatusNotifierItemTest, APanelOnAnotherDBusLibraryGetsEveryMethodAndSignalAndPromptAnswers)
{
    const auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    QSignalSpy chosen(item.get(), &StatusItem::menuEntryChosen);

    const auto [introspected, description] = gdbus(QStringLiteral("introspect"));
    ASSERT_EQ(introspected, 0) << description.toStdString();
    // The opening bracket ends each name, so "Event(" is not satisfied by "EventGroup(" nor
    // "AboutToShow(" by "AboutToShowGroup(".
    const char* const members[] = {"GetLayout(", "GetGroupProperties(", "GetProperty(", "Event(", "EventGroup(",
        "AboutToShow(", "AboutToShowGroup(", "ItemsPropertiesUpdated(", "LayoutUpdated(", "ItemActivationRequested("};
    for (const char* member : members) {
        EXPECT_TRUE(description.contains(QLatin1String(member))) << member;
    }

    const auto [labelled, label] = gdbusMenuCall(u"GetProperty"_s, {u"3"_s, u"label"_s});
    EXPECT_EQ(labelled, 0) << label.toStdString();
    // gdbus prints the reply as a tuple holding one variant, hence the brackets and the trailing
    // comma.
    EXPECT_EQ(label, u"(<'Open__Larkspire'>,)"_s);
    // An unknown property is an error at once, not a reply that never comes.
    const auto [unknownExit, unknown] = gdbusMenuCall(u"GetProperty"_s, {u"3"_s, u"no-such-property"_s});
    EXPECT_NE(unknownExit, 0);
    EXPECT_TRUE(unknown.contains(u"org.freedesktop.DBus.Error.InvalidArgs"_s)) << unknown.toStdString();

    // Three clicks in one call: 3 is chosen, 9 is unknown and comes back in the list of failed
    // ids, 4 is known but disabled and so is neither chosen nor reported.
    const auto [grouped, errors] = gdbusMenuCall(u"EventGroup"_s,
        {u"[(3, 'clicked', <0>, uint32 0), (9, 'clicked', <0>, uint32 0), (4, 'clicked', <0>, uint32 0)]"_s});
    EXPECT_EQ(grouped, 0) << errors.toStdString();
    EXPECT_EQ(errors, u"([9],)"_s);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
}

TEST_F(StatusNotifierItemTest, AboutToShowReadsTheEntriesAgainAndAChangeGetsANewRevision)
{
    const auto watcher = startWatcher();
    item->setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isShown(); }, 10000));
    QSignalSpy updated(&item->menuExporter(), &DBusMenuExporter::LayoutUpdated);
    const uint before = item->menuExporter().revision();

    // The entries are as they were, so the answer is that no update is needed and the revision
    // stays.
    EXPECT_EQ(callMenu(QStringLiteral("AboutToShow"), {0}).arguments().value(0), QVariant(false));
    entries.removeLast();
    EXPECT_EQ(callMenu(QStringLiteral("AboutToShow"), {0}).arguments().value(0), QVariant(true));

    // Two calls but one change, so the revision rises by one and a single LayoutUpdated carries
    // it.
    EXPECT_EQ(item->menuExporter().revision(), before + 1);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toUInt(), before + 1);
    EXPECT_EQ(layout().children.size(), 3);
}

} // namespace
} // namespace larkspire
