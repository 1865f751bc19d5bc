/*
 * Drives a menu bar item through a recording status item and in-memory defaults, without a real
 * tray. The fixture's commands append words to a list, so a choice is checked by what it ran. Each
 * test calls make() first, or after writing a setting that the item should find when built. From
 * there entries flow from the menu to the status item, and choices, activations and settings
 * changes flow back through signals and defaults.
 */
#include "App/MenuBarItem.h"
#include "App/MenuBarMenuPopup.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/StatusItem.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace larkspire {
namespace {

// A status item that shows whenever asked to and lets the test choose entries.
class RecordingStatusItem final : public StatusItem {
public:
    void setMenuEntries(MenuEntries made) override { entries = std::move(made); }
    void menuMayHaveChanged() override { ++changes; }
    void setVisible(bool visible) override { shown = visible; }
    bool isShown() const override { return shown; }

    void choose(int index) { Q_EMIT menuEntryChosen(index); }
    void activate() { Q_EMIT activated(QPoint(1900, 1060)); }

    // A callable, not a list: each call asks for the entries afresh, so a test sees the menu as it
    // is at that moment.
    MenuEntries entries;
    int changes = 0;
    bool shown = false;
};

class MenuBarItemTest : public ::testing::Test {
protected:
    MenuBarItemTest()
    {
        // Pinned because the tests find entries by their English labels, such as "Settings".
        defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("en"));
        commands.hasDelegate = [] { return true; };
        commands.isHomePageLiveActivityEnabled = [] { return false; };
        commands.hasFloatingPlayer = [] { return false; };
        commands.canCheckForUpdates = [] { return false; };
        commands.openLarkspire = [this] { ran.append(QStringLiteral("open")); };
        commands.toggleFloatingPlayer = [] { };
        commands.checkForUpdates = [this] { ran.append(QStringLiteral("updates")); };
        commands.showSettings = [this] { ran.append(QStringLiteral("settings")); };
        commands.restart = [] { };
        commands.quit = [this] { ran.append(QStringLiteral("quit")); };
    }

    void make()
    {
        // The raw pointer is taken before ownership moves into the item, so status stays valid
        // just as long as the item keeps its status item.
        auto made = std::make_unique<RecordingStatusItem>();
        status = made.get();
        item = std::make_unique<MenuBarItem>(defaults, MenuBarMenu(defaults, notifications, commands), std::move(made),
            [this](const QList<MenuBarMenuItem>& items) { poppedUp.append(items); });
    }

    // Looks the label up in the entries handed to the status item, so the index is the one a host
    // would send back. Needs make() to have run.
    int indexOf(const QString& label) const
    {
        const QList<StatusItem::MenuEntry> shown = status->entries();
        for (int index = 0; index < shown.size(); ++index) {
            if (shown.at(index).label == label) {
                return index;
            }
        }
        // A choice of -1 runs nothing, so a label that is not found shows up as a missing word in
        // ran.
        return -1;
    }

    testing::InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    MenuBarMenu::Commands commands;
    QStringList ran;
    RecordingStatusItem* status = nullptr;
    // The menus popped up at the pointer.
    QList<QList<MenuBarMenuItem>> poppedUp;
    // Declared last and so destroyed first, while the lists and defaults that its callbacks reach
    // through the fixture still exist.
    std::unique_ptr<MenuBarItem> item;
};

TEST_F(MenuBarItemTest, TheSettingAddsAndRemovesTheItemAtOnce)
{
    // Written before make(), so the first check covers the value read at construction and the
    // later ones cover changes to a living item.
    defaults.setValue(QString::fromLatin1(MenuBarItem::visibilityKey), false);
    make();
    EXPECT_FALSE(item->isVisible());

    defaults.setValue(QString::fromLatin1(MenuBarItem::visibilityKey), true);
    EXPECT_TRUE(item->isVisible());
    defaults.setValue(QString::fromLatin1(MenuBarItem::visibilityKey), false);
    EXPECT_FALSE(item->isVisible());
}

TEST_F(MenuBarItemTest, TheStatusItemShowsTheMenusItemsAndAChoiceRunsItsCommand)
{
    make();
    // Calling an empty function would throw, so the test stops here if the item never handed its
    // entries over.
    ASSERT_TRUE(status->entries);
    const QList<MenuBarMenuItem> items = item->menu().items();
    const QList<StatusItem::MenuEntry> entries = status->entries();
    ASSERT_EQ(entries.size(), items.size());
    for (int index = 0; index < items.size(); ++index) {
        EXPECT_EQ(entries.at(index).label, items.at(index).label);
        EXPECT_EQ(entries.at(index).iconName, items.at(index).iconName);
        EXPECT_EQ(entries.at(index).enabled, items.at(index).enabled);
    }

    for (const char* label : {"Open Larkspire", "Settings", "Quit"}) {
        status->choose(indexOf(QString::fromLatin1(label)));
    }
    // The indexes just outside the list, -1 and the size itself, must run nothing: ran still holds
    // three words afterwards.
    status->choose(-1);
    status->choose(int(entries.size()));
    EXPECT_EQ(ran, (QStringList {QStringLiteral("open"), QStringLiteral("settings"), QStringLiteral("quit")}));
}

TEST_F(MenuBarItemTest, ASettingsChangeHasTheMenuReadAgain)
{
    make();
    // Compared with a count taken after make(), because building the item may already have
    // announced changes.
    const int before = status->changes;
    defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("de"));
    EXPECT_GT(status->changes, before);
}

// A host that activates the item on a left click (lxqt-panel) gets the host's menu from the program, at the pointer.
TEST_F(MenuBarItemTest, AnActivationPopsUpTheSameMenu)
{
    make();
    status->activate();
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(poppedUp.size(), 1);
    const QList<StatusItem::MenuEntry> hosted = status->entries();
    ASSERT_EQ(poppedUp.first().size(), hosted.size());
    for (qsizetype index = 0; index < hosted.size(); ++index) {
        EXPECT_EQ(poppedUp.first().at(index).label, hosted.at(index).label);
        EXPECT_EQ(poppedUp.first().at(index).enabled, hosted.at(index).enabled);
    }
    const QList<NotchContextMenuItem> shown = MenuBarMenuPopup::contextMenuItems(poppedUp.first());
    const auto settings = std::find_if(
        shown.cbegin(), shown.cend(), [](const NotchContextMenuItem& entry) { return entry.text == u"Settings"; });
    ASSERT_NE(settings, shown.cend());
    EXPECT_TRUE(settings->isEnabled);
    // Runs the action straight from the converted popup entry, which shows that the conversion
    // keeps the command attached and not just the label.
    settings->action();
    EXPECT_EQ(ran, QStringList {QStringLiteral("settings")});
    // The version is shown, and cannot be chosen.
    EXPECT_EQ(shown.first().kind, NotchContextMenuItem::Kind::command);
    EXPECT_FALSE(shown.first().isEnabled);
    EXPECT_FALSE(shown.first().action);
}

} // namespace
} // namespace larkspire
