#include "App/Display/LaunchedNotchDelegate.h"
#include "App/MenuBarItem.h"
#include "App/MenuBarMenuPopup.h"
#include "App/SettingsWindowController.h"
#include "Platform/Linux/StatusNotifierItem.h"
#include "Shared/NotchSurface/NotchContextMenuWindow.h"
#include "Support/EndsWithTheTest.h"
#include "Support/QuickItems.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QCursor>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QRect>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

// The geometry of the first window of `windowClass` on the test display; empty when there is none.
QRect windowGeometry(const QString& windowClass)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), windowClass,
            QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QStringLiteral("%1")});
    search.waitForFinished(10000);
    QHash<QString, int> values;
    for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2) {
            values.insert(QString::fromLatin1(pair[0]), pair[1].toInt());
        }
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
        values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// lxqt-panel as the desktop's tray host, on the test's display and bus. It
// activates an item on a left click instead of opening its menu; the program
// then pops the same menu up at the pointer, as a menu drawn by the host would be.
TEST(TrayHostDisplayTest, ALeftClickOnTheIconInLxqtPanelOpensTheMenuAtThePointer)
{
    ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("lxqt-panel")).isEmpty()) << "lxqt-panel is missing";
    testing::LaunchedNotchDelegate launched;
    ASSERT_TRUE(launched.launch());

    testing::TemporaryFolder config;
    {
        QDir().mkpath(config.file(QStringLiteral("lxqt")));
        QFile panelSettings(config.file(QStringLiteral("lxqt/panel.conf")));
        ASSERT_TRUE(panelSettings.open(QIODevice::WriteOnly));
        panelSettings.write("[General]\n__userfile__=true\npanels=panel1\n\n"
                            "[panel1]\nplugins=statusnotifier\nposition=Bottom\ndesktop=0\n\n"
                            "[statusnotifier]\nalignment=Right\ntype=statusnotifier\n");
    }
    QProcess panel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    panel.setProcessEnvironment(environment);
    panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    panel.setStandardOutputFile(QProcess::nullDevice());
    testing::endWithTheTest(panel);
    panel.start(QStringLiteral("lxqt-panel"), {});
    ASSERT_TRUE(panel.waitForStarted());

    MenuBarMenuPopup popup([&launched] { return launched.delegate().qmlEngine(); });
    MenuBarItem item(launched.defaults(),
        MenuBarMenu(launched.defaults(), launched.delegate().container().notifications(),
            launched.delegate().menuBarCommands()),
        std::make_unique<StatusNotifierItem>(
            QDBusConnection::sessionBus(), QStringLiteral("Larkspire"), QStringLiteral(":/App/Resources/TrayIcon.svg")),
        [&popup](const QList<MenuBarMenuItem>& items) { popup.popUp(items, QCursor::pos()); });
    ASSERT_TRUE(waitUntil([&] { return item.isVisible(); })) << "the panel's tray never took the item";
    QRect bar;
    ASSERT_TRUE(waitUntil([&] {
        bar = windowGeometry(QStringLiteral("lxqt-panel"));
        return !bar.isEmpty();
    })) << "the panel never showed";

    // The icon is the tray's only button, at the bar's right end; the panel draws it once it has read it.
    const QPoint icon(bar.right() - bar.height() / 2, bar.center().y());
    ASSERT_TRUE(waitUntil([&] {
        testing::TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()), QStringLiteral("click"),
                QStringLiteral("1")});
        return waitUntil([&] { return popup.window() != nullptr && popup.window()->isExposed(); }, 1000);
    })) << "a left click on the icon showed no menu";
    NotchContextMenuWindow* menu = popup.window();
    // At the pointer: the bar is at the screen's bottom, so the menu opens above it, its corner at the click.
    EXPECT_LE(std::abs(menu->geometry().bottom() + 1 - icon.y()), 2) << menu->geometry().y();
    EXPECT_LE(menu->geometry().left() - 2, icon.x());
    EXPECT_GE(menu->geometry().right() + 2, icon.x());

    QQuickItem* settings = testing::findItem(menu->view(), QStringLiteral("menuBar.settings"));
    ASSERT_NE(settings, nullptr) << "the menu has no Settings entry";
    const QPoint entry = menu->mapToGlobal(settings->mapToScene(QPointF(40, settings->height() / 2)).toPoint());
    ASSERT_TRUE(testing::TestDisplay::clickOn(menu->winId(), entry));
    SettingsWindowController& controller = launched.delegate().settingsWindowController();
    EXPECT_TRUE(waitUntil([&] { return controller.window() != nullptr && controller.window()->isExposed(); }))
        << "Settings in the popped-up menu opened no window";
    EXPECT_TRUE(waitUntil([&] { return popup.window() == nullptr; }));
}

} // namespace
} // namespace larkspire
