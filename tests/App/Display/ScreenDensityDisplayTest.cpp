#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/SettingsWindowController.h"
#include "Core/Notch/NotchViewModel.h"
#include "Shared/NotchSurface/NotchContextMenuPresenter.h"
#include "Shared/NotchSurface/NotchContextMenuWindow.h"

#include "Support/MprisTestPlayer.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using TestDisplay::waitUntil;

// What a screen of few points leaves the program: run as it is here (1920 points),
// and under QT_SCALE_FACTOR=2 (960) and 1.5 (1280) as "double/…" and "narrow/…".
class ScreenDensityDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(launched.launch());
    }
    void TearDown() override { pointAt(away()); }

    // `point` in the program's points; the X server counts pixels.
    static bool pointAt(QPointF point)
    {
        const QPoint pixel = (point * QGuiApplication::primaryScreen()->devicePixelRatio()).toPoint();
        return TestDisplay::run(u"xdotool"_s, {u"mousemove"_s, QString::number(pixel.x()), QString::number(pixel.y())});
    }
    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
    static QPoint away() { return screen().center() + QPoint(0, screen().height() / 4); }
    static bool click(QPointF point, int button = 1)
    {
        return pointAt(point) && TestDisplay::run(u"xdotool"_s, {u"click"_s, QString::number(button)});
    }
    NotchViewModel& notch() { return launched.delegate().container().notchViewModel(); }
    bool isExpanded() { return notch().notchModel().isLiveActivityExpanded; }

    testing::LaunchedNotchDelegate launched;
};

// The expanded player's rows give way where the panel is narrow: the times, the
// equaliser and every control stay inside the panel.
TEST_F(ScreenDensityDisplayTest, TheExpandedPlayerKeepsItsTimesEqualiserAndControlsInsideThePanel)
{
    testing::MprisTestPlayer player(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
        {{u"A Rather Long Song Title That Scrolls"_s, u"Some Artist"_s, u"An Album"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    const auto showsMusic = [&] {
        const NotchContentPointer& content = notch().notchModel().liveActivityContent;
        return content != nullptr && content->id() == u"nowPlaying";
    };
    ASSERT_TRUE(waitUntil(showsMusic));
    const std::optional<QRectF> collapsed = launched.delegate().activeNotchScreenRect();
    ASSERT_TRUE(collapsed.has_value());
    ASSERT_TRUE(pointAt(collapsed->center()));
    ASSERT_TRUE(waitUntil([&] { return notch().notchModel().isLiveActivityExpanded && showsMusic(); }));

    QQuickItem* content = launched.delegate().window()->contentItem();
    const QStringList names {u"artworkButton"_s, u"titleButton"_s, u"expandedEqualizer"_s, u"elapsedLabel"_s,
        u"durationLabel"_s, u"favoriteButton"_s, u"previousButton"_s, u"playPauseButton"_s, u"nextButton"_s,
        u"outputDeviceButton"_s};
    // The expanded player, once every part of it is made and it has come to rest.
    QQuickItem* shownPlayer = nullptr;
    const auto madeWhole = [&] {
        return std::all_of(names.begin(), names.end(),
            [&](const QString& name) { return testing::findItem(shownPlayer, name) != nullptr; });
    };
    ASSERT_TRUE(waitUntil([&] {
        shownPlayer = testing::findItem(content, u"playerContent"_s);
        return shownPlayer != nullptr && shownPlayer->isVisible() && madeWhole()
            && testing::waitUntilAtRest(shownPlayer);
    })) << "the expanded player shows all its parts";
    const QRectF panel = launched.delegate().activeNotchScreenRect().value_or(QRectF());
    for (const QString& name : names) {
        QQuickItem* part = testing::findItem(shownPlayer, name);
        ASSERT_NE(part, nullptr) << name.toStdString();
        const QRectF shown(part->mapToGlobal(QPointF(0, 0)), part->size());
        EXPECT_TRUE(panel.contains(shown))
            << name.toStdString() << " at " << shown.x() << ", " << shown.y() << " " << shown.width() << " × "
            << shown.height() << " lies outside the panel " << panel.x() << ", " << panel.y() << " " << panel.width()
            << " × " << panel.height() << " (screen " << screen().width() << " points)";
    }
}

// The settings window opens with its frame, title bar and close button included, on the screen.
TEST_F(ScreenDensityDisplayTest, TheSettingsWindowsFrameLiesOnTheScreen)
{
    SettingsWindowController& controller = launched.delegate().settingsWindowController();
    controller.showWindow();
    QQuickView* window = controller.window();
    ASSERT_NE(window, nullptr);
    // Once the window manager has framed it.
    ASSERT_TRUE(waitUntil([&] { return window->isExposed() && !window->frameMargins().isNull(); }));
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(waitUntil([&] { return area.contains(window->frameGeometry()); }))
        << "frame " << window->frameGeometry().x() << ", " << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << " × " << window->frameGeometry().height() << " on " << area.width()
        << " × " << area.height();
    EXPECT_GE(window->width(), 640);
    EXPECT_GE(window->height(), 500);
}

// As people did it at double density: the pointer rests on the notch, which
// opens the home pages; the menu, opened on the panel's lower right edge, opens
// the settings window, which the screen's height makes reach under the open
// panel. Once the pointer is on the window the panel folds, leaving the page's
// title uncovered.
TEST_F(ScreenDensityDisplayTest, TheOpenNotchFoldsAwayFromTheSettingsWindowItsMenuOpened)
{
    ASSERT_TRUE(waitUntil([&] {
        const NotchContentPointer& content = notch().notchModel().liveActivityContent;
        return content != nullptr && content->id() == u"home.active";
    }));
    ASSERT_TRUE(pointAt(launched.delegate().activeNotchScreenRect().value_or(QRectF()).center()));
    ASSERT_TRUE(waitUntil([&] { return isExpanded(); }));
    QQuickItem* surface = testing::findItem(launched.delegate().window()->contentItem(), u"notchSurface"_s);
    ASSERT_TRUE(surface != nullptr && testing::waitUntilAtRest(surface));
    const QRectF panel = launched.delegate().activeNotchScreenRect().value_or(QRectF());
    ASSERT_TRUE(click(QPointF(panel.right() - 30, panel.bottom() - 30), 3));
    NotchContextMenuPresenter* menus = launched.delegate().contextMenuPresenter();
    ASSERT_TRUE(waitUntil([&] { return menus->menuWindow() != nullptr && menus->menuWindow()->isActive(); }));
    const QQuickItem* entry = testing::findItem(menus->menuWindow()->view(), u"menuBar.settings"_s);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(click(menus->menuWindow()->mapToGlobal(
        entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint())));
    QQuickView* settings = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        settings = launched.delegate().settingsWindowController().window();
        return settings != nullptr && settings->isExposed();
    }));

    ASSERT_TRUE(pointAt(QPointF(settings->geometry().center().x(), settings->geometry().bottom() - 40)));
    EXPECT_TRUE(waitUntil([&] { return !isExpanded(); }));
}

} // namespace
} // namespace larkspire
