/*
 * Checks which items the menu lists, in what order, and what choosing them does. The helpers build
 * a new menu on each call from the fixture's defaults, notifications and commands, so a test
 * changes a flag and simply asks again. Choices end either in a command, recorded in ran, or in a
 * notification posted to the fixture's own center.
 */
#include "App/MenuBarMenu.h"
#include "Foundation/NotificationCenter.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class MenuBarMenuTest : public ::testing::Test {
protected:
    MenuBarMenuTest()
    {
        defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("en"));
        // The flags are read through the fixture at call time, so a test can flip them after
        // construction.
        commands.hasDelegate = [this] { return hasDelegate; };
        commands.isHomePageLiveActivityEnabled = [this] { return homePages; };
        commands.hasFloatingPlayer = [this] { return floatingPlayer; };
        commands.canCheckForUpdates = [] { return false; };
        commands.openLarkspire = [this] { ran.append(QStringLiteral("open")); };
        commands.toggleFloatingPlayer = [this] { ran.append(QStringLiteral("player")); };
        commands.checkForUpdates = [] { };
        commands.showSettings = [this] { ran.append(QStringLiteral("settings")); };
        commands.restart = [] { };
        commands.quit = [] { };
    }

    // Reduces the menu to its keys, with "-" for a separator, so that one comparison covers both
    // order and grouping.
    QStringList keys()
    {
        QStringList result;
        for (const MenuBarMenuItem& item : MenuBarMenu(defaults, notifications, commands).items()) {
            result.append(item.kind == MenuBarMenuItem::Kind::separator ? QStringLiteral("-") : item.key);
        }
        return result;
    }

    // Returns a copy that outlives the temporary menu it came from, so an action called on it must
    // work without that menu.
    MenuBarMenuItem item(const QString& key)
    {
        for (const MenuBarMenuItem& entry : MenuBarMenu(defaults, notifications, commands).items()) {
            if (entry.key == key) {
                return entry;
            }
        }
        // An unknown key gives a default-constructed item instead of a failure, so a mistyped key
        // shows only in what the test then expects of the item.
        return {};
    }

    larkspire::testing::InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    MenuBarMenu::Commands commands;
    bool hasDelegate = true;
    bool homePages = true;
    bool floatingPlayer = true;
    QStringList ran;
};

TEST_F(MenuBarMenuTest, ListsTheTwelveItemsInOrder)
{
    // The twelve count the two separators: ten items that can be labelled, in groups of one, seven
    // and two.
    EXPECT_EQ(keys(),
        (QStringList {QStringLiteral("menuBar.version"), QStringLiteral("-"), QStringLiteral("menuBar.openLarkspire"),
            QStringLiteral("menuBar.customizeHome"), QStringLiteral("menuBar.clipboardHistory"),
            QStringLiteral("menuBar.fileShelf"), QStringLiteral("menuBar.floatingPlayer"),
            QStringLiteral("menuBar.checkForUpdates"), QStringLiteral("menuBar.settings"), QStringLiteral("-"),
            QStringLiteral("menuBar.restart"), QStringLiteral("menuBar.quit")}));
    EXPECT_EQ(item(QStringLiteral("menuBar.version")).label, QStringLiteral("Version: v" LARKSPIRE_VERSION));
    EXPECT_EQ(item(QStringLiteral("menuBar.customizeHome")).label, QStringLiteral("Customize Home…"));
    // When updates cannot be checked the item stays in the list and is disabled, unlike the items
    // that are left out altogether.
    EXPECT_FALSE(item(QStringLiteral("menuBar.checkForUpdates")).enabled);
}

TEST_F(MenuBarMenuTest, LeavesOutWhatIsSwitchedOffOrMissing)
{
    homePages = false;
    floatingPlayer = false;
    EXPECT_FALSE(keys().contains(QStringLiteral("menuBar.customizeHome")));
    EXPECT_FALSE(keys().contains(QStringLiteral("menuBar.floatingPlayer")));
    hasDelegate = false;
    // The other two flags go back to true, so the missing delegate alone accounts for the items
    // that disappear below.
    homePages = true;
    floatingPlayer = true;
    const QStringList withoutDelegate = keys();
    for (const char* key :
        {"menuBar.customizeHome", "menuBar.clipboardHistory", "menuBar.fileShelf", "menuBar.floatingPlayer"}) {
        EXPECT_FALSE(withoutDelegate.contains(QString::fromLatin1(key))) << key;
    }
    // With no delegate to open, the open item falls back to the settings command.
    item(QStringLiteral("menuBar.openLarkspire")).action();
    EXPECT_EQ(ran, QStringList {QStringLiteral("settings")});
}

TEST_F(MenuBarMenuTest, PostsTheRequestsAsInProcessNotifications)
{
    QStringList posted;
    // Declared after posted and so destroyed before it, which ends the subscriptions while the
    // list they append to still exists.
    SubscriptionBag tokens;
    for (const char* name : {"LarkspireCustomizeHome", "LarkspireClipboardHistory", "LarkspireOpenFileShelf"}) {
        tokens.add(notifications.observe(
            QString::fromLatin1(name), nullptr, [&posted](const Notification& n) { posted.append(n.name); }));
    }
    for (const char* key : {"menuBar.customizeHome", "menuBar.clipboardHistory", "menuBar.fileShelf"}) {
        item(QString::fromLatin1(key)).action();
    }
    // Comparing the whole list also proves that each item posts exactly one notification.
    EXPECT_EQ(posted,
        (QStringList {QStringLiteral("LarkspireCustomizeHome"), QStringLiteral("LarkspireClipboardHistory"),
            QStringLiteral("LarkspireOpenFileShelf")}));
}

} // namespace
} // namespace larkspire
