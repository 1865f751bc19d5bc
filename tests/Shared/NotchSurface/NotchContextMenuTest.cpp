/*
 * Checks which entries the notch's context menu offers, and what they do, without opening a
 * window. Tests change a setting or a flag, ask the menu for its items and compare their keys, or
 * run an item's action and look at the result. Actions end in one of three places: a posted
 * notification, a recorded command or a changed setting. The items are a snapshot, so a test asks
 * again after a change.
 */
#include "NotchContextMenuFixture.h"

#include "Foundation/NotificationCenter.h"

namespace larkspire::testing {
namespace {

// The entries' keys in order, "-" for a divider.
QStringList keys(const QList<NotchContextMenuItem>& items)
{
    QStringList keys;
    for (const NotchContextMenuItem& item : items) {
        keys.append(item.kind == NotchContextMenuItem::Kind::divider ? QStringLiteral("-") : item.key);
    }
    return keys;
}

// The result points into the given list, so it is valid no longer than that list. A temporary list
// is enough when the pointer is used within the same expression. Returns null when no entry has
// the key.
const NotchContextMenuItem* find(const QList<NotchContextMenuItem>& items, const QString& key)
{
    for (const NotchContextMenuItem& item : items) {
        if (item.key == key) {
            return &item;
        }
    }
    return nullptr;
}

struct MenuState {
    const char* name;
    bool homePage;
    bool dragAndDrop;
    bool tray;
    bool menuBarIcon;
    QStringList expected;
};

class NotchContextMenuStateTest : public NotchContextMenuFixture, public ::testing::WithParamInterface<MenuState> { };

// The menu is built with the fixture, before these settings are written, so the expected entries
// appear only if the menu reads the settings when it is asked for its items.
TEST_P(NotchContextMenuStateTest, EntriesFollowTheSettings)
{
    const MenuState& state = GetParam();
    store.defaults.setValue(QStringLiteral("settings.homePage.liveActivity"), state.homePage);
    settings.mediaAndFiles().isDragAndDropLiveActivityEnabled.set(state.dragAndDrop);
    settings.mediaAndFiles().isTrayLiveActivityEnabled.set(state.tray);
    settings.application().isMenuBarIconVisible.set(state.menuBarIcon);
    EXPECT_EQ(keys(menu.items()), state.expected);
}

const QString kHome = QStringLiteral("menuBar.customizeHome");
const QString kClipboard = QStringLiteral("menuBar.clipboardHistory");
const QString kShelf = QStringLiteral("menuBar.fileShelf");
const QString kUpdates = QStringLiteral("menuBar.checkForUpdates");
const QString kSettings = QStringLiteral("menuBar.settings");
const QString kShowIcon = QStringLiteral("menuBar.showMenuBarIcon");
const QString kRestart = QStringLiteral("menuBar.restart");
const QString kQuit = QStringLiteral("menuBar.quit");
// Has to match what keys() writes for a divider.
const QString kDivider = QStringLiteral("-");

// The first case has everything on and the others turn off one switch each. The file shelf needs
// both drag and drop and the tray, so either one removes it. Hiding the menu bar icon adds an
// entry and a divider of its own, which makes 11 rows out of 9.
INSTANTIATE_TEST_SUITE_P(States, NotchContextMenuStateTest,
    ::testing::Values(MenuState {"everything_on", true, true, true, true,
                          {kHome, kClipboard, kShelf, kDivider, kUpdates, kSettings, kDivider, kRestart, kQuit}},
        MenuState {"home_pages_off", false, true, true, true,
            {kClipboard, kShelf, kDivider, kUpdates, kSettings, kDivider, kRestart, kQuit}},
        MenuState {"drag_and_drop_off", true, false, true, true,
            {kHome, kClipboard, kDivider, kUpdates, kSettings, kDivider, kRestart, kQuit}},
        MenuState {"tray_off", true, true, false, true,
            {kHome, kClipboard, kDivider, kUpdates, kSettings, kDivider, kRestart, kQuit}},
        MenuState {"menu_bar_icon_hidden", true, true, true, false,
            {kHome, kClipboard, kShelf, kDivider, kUpdates, kSettings, kDivider, kShowIcon, kDivider, kRestart,
                kQuit}}),
    [](const ::testing::TestParamInfo<MenuState>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(NotchContextMenuFixture, ByDefaultEveryPanelEntryShowsAndTheIconEntryDoesNot)
{
    EXPECT_EQ(keys(menu.items()),
        (QStringList {kHome, kClipboard, kShelf, kDivider, kUpdates, kSettings, kDivider, kRestart, kQuit}));
}

TEST_F(NotchContextMenuFixture, PanelEntriesPostTheirRequestsAndNothingElse)
{
    QStringList posted;
    // Holds the subscriptions until the test ends, so they are alive while the actions run.
    std::vector<Subscription> tokens;
    for (const char* name : {"LarkspireCustomizeHome", "LarkspireClipboardHistory", "LarkspireOpenFileShelf"}) {
        tokens.push_back(notifications.observe(QString::fromLatin1(name), nullptr,
            [&posted](const Notification& notification) { posted.append(notification.name); }));
    }
    const QList<NotchContextMenuItem> items = menu.items();
    for (const QString& key : {kHome, kClipboard, kShelf}) {
        find(items, key)->action();
    }
    EXPECT_EQ(posted,
        (QStringList {QStringLiteral("LarkspireCustomizeHome"), QStringLiteral("LarkspireClipboardHistory"),
            QStringLiteral("LarkspireOpenFileShelf")}));
    // Panel entries work through the notification center alone; none of the shell's commands may
    // run as well.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NotchContextMenuFixture, CommandsReachTheShell)
{
    // The fixture starts with this off, which would leave the update entry disabled and fail the
    // check below.
    canCheckForUpdates = true;
    const QList<NotchContextMenuItem> items = menu.items();
    for (const QString& key : {kUpdates, kSettings, kRestart, kQuit}) {
        ASSERT_NE(find(items, key), nullptr) << key.toStdString();
        EXPECT_TRUE(find(items, key)->isEnabled);
        find(items, key)->action();
    }
    // Comparing the whole list also shows that each action ran its own command once, in the order
    // chosen.
    EXPECT_EQ(calls,
        (QStringList {QStringLiteral("checkForUpdates"), QStringLiteral("showSettings"), QStringLiteral("restart"),
            QStringLiteral("quit")}));
}

TEST_F(NotchContextMenuFixture, UpdatesAreDisabledWhileNoCheckIsPossible)
{
    canCheckForUpdates = false;
    // The flag is read through a callback, so a new list of items reflects its current value
    // without rebuilding the menu.
    EXPECT_FALSE(find(menu.items(), kUpdates)->isEnabled);
    canCheckForUpdates = true;
    EXPECT_TRUE(find(menu.items(), kUpdates)->isEnabled);
}

TEST_F(NotchContextMenuFixture, ShowingTheMenuBarIconTurnsItOnAndTheEntryGoesAway)
{
    settings.application().isMenuBarIconVisible.set(false);
    find(menu.items(), kShowIcon)->action();
    EXPECT_TRUE(settings.application().isMenuBarIconVisible.value());
    // The action changed the setting, so the next list leaves the entry out.
    EXPECT_EQ(find(menu.items(), kShowIcon), nullptr);
}

TEST_F(NotchContextMenuFixture, TextsFollowTheInAppLanguage)
{
    settings.application().appLanguage.set(LarkspireLanguage::english);
    const QList<NotchContextMenuItem> items = menu.items();
    EXPECT_EQ(find(items, kHome)->text, QStringLiteral("Customize Home…"));
    EXPECT_EQ(find(items, kQuit)->text, QStringLiteral("Quit"));
    settings.application().isMenuBarIconVisible.set(false);
    // A new list is needed here, because the earlier one was made while the icon was visible and
    // has no such entry.
    EXPECT_EQ(find(menu.items(), kShowIcon)->text, QStringLiteral("Show Menu Bar Icon"));
}

} // namespace
} // namespace larkspire::testing
