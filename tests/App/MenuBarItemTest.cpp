#include "App/MenuBarItem.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/StatusItem.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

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

    MenuEntries entries;
    int changes = 0;
    bool shown = false;
};

class MenuBarItemTest : public ::testing::Test {
protected:
    MenuBarItemTest()
    {
        defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("en"));
        commands.hasDelegate = [] { return true; };
        commands.isHomePageLiveActivityEnabled = [] { return false; };
        commands.hasFloatingPlayer = [] { return false; };
        commands.canCheckForUpdates = [] { return false; };
        commands.openLarkspire = [this] { ran.append(QStringLiteral("open")); };
        commands.toggleFloatingPlayer = [] {};
        commands.checkForUpdates = [this] { ran.append(QStringLiteral("updates")); };
        commands.showSettings = [this] { ran.append(QStringLiteral("settings")); };
        commands.restart = [] {};
        commands.quit = [this] { ran.append(QStringLiteral("quit")); };
    }

    void make()
    {
        auto made = std::make_unique<RecordingStatusItem>();
        status = made.get();
        item = std::make_unique<MenuBarItem>(defaults, MenuBarMenu(defaults, notifications, commands), std::move(made));
    }

    int indexOf(const QString& label) const
    {
        const QList<StatusItem::MenuEntry> shown = status->entries();
        for (int index = 0; index < shown.size(); ++index) {
            if (shown.at(index).label == label) {
                return index;
            }
        }
        return -1;
    }

    testing::InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    MenuBarMenu::Commands commands;
    QStringList ran;
    RecordingStatusItem* status = nullptr;
    std::unique_ptr<MenuBarItem> item;
};

TEST_F(MenuBarItemTest, TheSettingAddsAndRemovesTheItemAtOnce)
{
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
    status->choose(-1);
    status->choose(int(entries.size()));
    EXPECT_EQ(ran, (QStringList {QStringLiteral("open"), QStringLiteral("settings"), QStringLiteral("quit")}));
}

TEST_F(MenuBarItemTest, ASettingsChangeHasTheMenuReadAgain)
{
    make();
    const int before = status->changes;
    defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("de"));
    EXPECT_GT(status->changes, before);
}

} // namespace
} // namespace larkspire
