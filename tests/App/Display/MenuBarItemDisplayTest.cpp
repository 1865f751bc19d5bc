/*
 * Clicks the system tray icon of a MenuBarItem and checks that the popup which opens carries the
 * same labels, in the same order, as the item's own menu model. For each mouse button a fresh tray
 * host is started first and the item is built after it. The test then waits for a docked icon
 * window that stays the same, clicks its centre and reads Qt's active popup.
 */
#include "App/Display/SystemTrayHost.h"
#include "App/MenuBarItem.h"
#include "Foundation/NotificationCenter.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/TestDisplay.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct TrayClick {
    const char* name;
    int button;
};

class MenuBarItemDisplayTest : public ::testing::TestWithParam<TrayClick> {
protected:
    void SetUp() override
    {
        // A skip here leaves tray and item null, and TearDown still runs; resetting a null pointer
        // does nothing.
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
        tray = std::make_unique<testing::SystemTrayHost>();
        ASSERT_TRUE(tray->isRunning()) << "trayer did not take the system tray";
        commands.hasDelegate = [] { return true; };
        commands.isHomePageLiveActivityEnabled = [] { return true; };
        commands.hasFloatingPlayer = [] { return false; };
        commands.canCheckForUpdates = [] { return false; };
        commands.openLarkspire = [] {};
        commands.toggleFloatingPlayer = [] {};
        commands.checkForUpdates = [] {};
        commands.showSettings = [] {};
        commands.restart = [] {};
        commands.quit = [] {};
        item = std::make_unique<MenuBarItem>(defaults, MenuBarMenu(defaults, notifications, commands));
    }

    void TearDown() override
    {
        // An open popup would outlive a failed or finished test, so it is closed while its item
        // still exists; the icon then goes before its tray.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        item.reset();
        tray.reset();
    }

    // The icon's window once the tray has docked it and shows it; 0 until then.
    static quint64 dockedIcon()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The class is private to Qt, hence the match by name. The created check comes before
            // winId(), which would otherwise create a native window itself.
            if (widget->inherits("QSystemTrayIconSys") && widget->testAttribute(Qt::WA_WState_Created)
                && !TestDisplay::shownGeometry(widget->winId()).isEmpty()) {
                return widget->winId();
            }
        }
        return 0;
    }

    static QStringList popupLabels()
    {
        QStringList labels;
        // No popup, or a hidden one, gives an empty list, which the test's wait takes as not open
        // yet.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
            for (const QAction* action : menu->actions()) {
                labels.append(action->text());
            }
        }
        return labels;
    }

    QStringList menuLabels() const
    {
        QStringList labels;
        for (const MenuBarMenuItem& entry : item->menu().items()) {
            labels.append(entry.label);
        }
        return labels;
    }

    // Declared ahead of item, so that they are destroyed after it.
    testing::InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    MenuBarMenu::Commands commands;
    std::unique_ptr<testing::SystemTrayHost> tray;
    std::unique_ptr<MenuBarItem> item;
};

TEST_P(MenuBarItemDisplayTest, AClickOnTheDockedIconOpensTheMenu)
{
    // Docked, and still the same icon once Qt has handled every event the server
    // sent until then: a tray announcement that came before it replaces the icon.
    quint64 icon = 0;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        if ((icon = dockedIcon()) == 0) {
            return false;
        }
        QGuiApplication::sync();
        // If the icon was replaced, the ids differ and the wait goes round again, storing the new
        // one.
        return dockedIcon() == icon;
    })) << "the tray never showed the icon";

    ASSERT_TRUE(TestDisplay::clickOn(icon, TestDisplay::shownGeometry(icon).center(), GetParam().button));

    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !popupLabels().isEmpty(); })) << "no menu opened";
    EXPECT_EQ(popupLabels(), menuLabels());
}

// X numbers the left button 1 and the right button 3; the first case's name ends in /LeftButton.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuBarItemDisplayTest,
    ::testing::Values(TrayClick {"LeftButton", 1}, TrayClick {"RightButton", 3}),
    [](const ::testing::TestParamInfo<TrayClick>& click) { return std::string(click.param.name); });

} // namespace
} // namespace larkspire
