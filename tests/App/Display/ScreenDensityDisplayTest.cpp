#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/SettingsWindowController.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/NotchSurface/NotchContextMenuPresenter.h"
#include "Shared/NotchSurface/NotchContextMenuWindow.h"

#include "Support/MprisTestPlayer.h"
#include "Support/NotificationServer.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

// Xlib last: its macros clash with Qt's names.
#include "Support/ScreenPixels.h"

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
    QQuickItem* notchContent() { return launched.delegate().window()->contentItem(); }
    QRectF panel() { return launched.delegate().activeNotchScreenRect().value_or(QRectF()); }
    static QRectF shownRect(const QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).translated(item->window()->position());
    }
    static std::string described(const QRectF& rect)
    {
        return QStringLiteral("%1, %2 %3 × %4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .toStdString();
    }
    // How many pixels of `area` (in points) the screen shows lit: white letters or a coloured tile on the notch's
    // black.
    static int litPixels(const QRectF& area)
    {
        const testing::ScreenPixels screenPixels;
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const QImage picture
            = screenPixels.area(QRect((area.topLeft() * ratio).toPoint(), (area.size() * ratio).toSize()));
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                lit += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 90 ? 1 : 0;
            }
        }
        return lit;
    }
    // As a user opens them: the pointer rests on the notch.
    bool openHomePages()
    {
        const auto showsHome = [&] {
            const NotchContentPointer& content = notch().notchModel().liveActivityContent;
            return content != nullptr && content->id() == u"home.active";
        };
        return waitUntil(showsHome) && pointAt(panel().center())
            && waitUntil([&] { return isExpanded() && showsHome(); });
    }
    // The wheel turns the pages on until `page` shows, at rest.
    QQuickItem* turnTo(const QString& page)
    {
        QQuickItem* pager = testing::findItem(notchContent(), u"homePagePager"_s);
        for (int steps = 0; pager != nullptr && steps < 30; ++steps) {
            QQuickItem* shown = testing::findItem(notchContent(), u"homePage:"_s + page);
            if (pager->property("currentPage").toString() == page && shown != nullptr && shown->isVisible()
                && testing::waitUntilAtRest(shown)) {
                return shown;
            }
            const QString before = pager->property("currentPage").toString();
            if (!TestDisplay::run(u"xdotool"_s, {u"click"_s, u"5"_s})) {
                return nullptr;
            }
            waitUntil([&] { return pager->property("currentPage").toString() != before; }, 1000);
        }
        return nullptr;
    }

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

// With nothing playing, the music page says so whole: its hint takes a second
// line where the panel is too narrow for it.
TEST_F(ScreenDensityDisplayTest, TheEmptyPlayersHintShowsWhole)
{
    ASSERT_TRUE(openHomePages());
    QQuickItem* page = turnTo(u"mediaPlayer"_s);
    ASSERT_NE(page, nullptr);
    QQuickItem* hint = testing::findItem(page, u"nothingPlayingHint"_s);
    ASSERT_TRUE(hint != nullptr && hint->isVisible());
    EXPECT_EQ(hint->property("text").toString(), u"Play something to see it here"_s);
    EXPECT_FALSE(hint->property("truncated").toBool()) << hint->width() << " of " << hint->implicitWidth() << " wide, "
                                                       << hint->property("lineCount").toInt() << " lines";
    EXPECT_TRUE(panel().contains(shownRect(hint))) << described(shownRect(hint)) << " in " << described(panel());
    EXPECT_EQ(testing::shownCutTexts(page), QStringList());
}

// Page after page, as the wheel turns them, each shows its texts whole in the
// panel the screen's width leaves it.
TEST_F(ScreenDensityDisplayTest, EveryHomePageShowsItsTextsWhole)
{
    ASSERT_TRUE(openHomePages());
    QQuickItem* pager = testing::findItem(notchContent(), u"homePagePager"_s);
    ASSERT_NE(pager, nullptr);
    for (const QString& name : pager->property("pages").toStringList()) {
        QQuickItem* page = turnTo(name);
        ASSERT_NE(page, nullptr) << name.toStdString() << " is not shown";
        QStringList cut;
        EXPECT_TRUE(waitUntil(
            [&] {
                cut = testing::shownCutTexts(page);
                return cut.isEmpty();
            },
            3000))
            << name.toStdString() << " cuts " << cut.join(u" | "_s).toStdString();
    }
}

// A banner the desktop's notification server shows comes into the notch with
// its texts: the grown notch is never an empty black panel.
TEST_F(ScreenDensityDisplayTest, ABannerShowsItsTexts)
{
    testing::NotificationServer dunst(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(dunst.start());
    launched.defaults().setValue(u"settings.notifications.system.enabled"_s, true);
    ASSERT_TRUE(launched.relaunch());
    QQuickItem* row = nullptr;
    const auto shownRow = [&] {
        row = nullptr;
        testing::forEachShownItem(notchContent(), [&](QQuickItem* item) {
            if (item->objectName() == u"systemNotificationRow") {
                row = item;
            }
        });
        return row;
    };
    // Until the program watches the server, a banner passes it by: sent again until one is caught.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (shownRow() == nullptr) {
                dunst.notifySend({u"-a"_s, u"Firefox"_s, u"Invoice 4711 is ready"_s, u"Your flyers have shipped"_s});
            }
            return waitUntil([&] { return shownRow() != nullptr; }, 1000);
        },
        15000));
    ASSERT_TRUE(testing::waitUntilAtRest(row));
    QQuickItem* body = nullptr;
    testing::forEachShownItem(row, [&](QQuickItem* item) {
        if (item->inherits("QQuickText") && item->property("text").toString() == u"Your flyers have shipped") {
            body = item;
        }
    });
    ASSERT_NE(body, nullptr) << "the banner's text is among its shown texts";
    EXPECT_TRUE(panel().contains(shownRect(body))) << described(shownRect(body)) << " in " << described(panel());
    // And the screen shows it: lit letters on the notch's black.
    const QRectF letters(shownRect(body).topLeft(), QSizeF(body->implicitWidth(), body->height()));
    const double area = letters.width() * letters.height();
    EXPECT_TRUE(waitUntil([&] { return litPixels(letters) > area / 50; }))
        << litPixels(letters) << " lit pixels where the text lies, " << described(letters);
}

// Customise mode, opened from the notch's menu, shows every page's tile while
// the tiles wiggle: none is left blank on the panel's black.
TEST_F(ScreenDensityDisplayTest, CustomiseModeShowsEveryPagesTile)
{
    // As people do it: the pointer rests on the notch, which opens the home
    // pages, and a secondary click on the panel opens its menu.
    ASSERT_TRUE(openHomePages());
    QQuickItem* surface = testing::findItem(notchContent(), u"notchSurface"_s);
    ASSERT_TRUE(surface != nullptr && testing::waitUntilAtRest(surface));
    ASSERT_TRUE(click(QPointF(panel().right() - 30, panel().bottom() - 30), 3));
    NotchContextMenuPresenter* menus = launched.delegate().contextMenuPresenter();
    ASSERT_TRUE(waitUntil([&] { return menus->menuWindow() != nullptr && menus->menuWindow()->isActive(); }));
    const QQuickItem* entry = testing::findItem(menus->menuWindow()->view(), u"menuBar.customizeHome"_s);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(click(menus->menuWindow()->mapToGlobal(
        entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint())));
    ASSERT_TRUE(waitUntil([&] {
        const NotchContentPointer& content = notch().notchModel().liveActivityContent;
        return isExpanded() && content != nullptr && content->id() == u"home.customize";
    }));
    QList<QQuickItem*> pictures;
    ASSERT_TRUE(waitUntil([&] {
        pictures.clear();
        testing::forEachShownItem(notchContent(), [&](QQuickItem* item) {
            if (item->objectName().startsWith(u"customizePicture:")) {
                pictures << item;
            }
        });
        return pictures.size() >= 13 && testing::waitUntilAtRest(surface);
    })) << pictures.size()
        << " tiles";
    for (QQuickItem* picture : pictures) {
        // The tile's coloured square, drawn in the picture's upper part.
        const QRectF tile = shownRect(picture).adjusted(0, 0, 0, -picture->height() / 3);
        EXPECT_TRUE(waitUntil([&] { return litPixels(tile) > tile.width() * tile.height() / 20; }))
            << picture->objectName().toStdString() << " shows " << litPixels(tile) << " lit pixels at "
            << described(tile);
    }
}

// The file shelf's page keeps its header off the panel's top edge: no button of
// it reaches the edge, where the panel's outline would cut it.
TEST_F(ScreenDensityDisplayTest, TheFileShelfsHeaderKeepsClearOfThePanelsTopEdge)
{
    ASSERT_TRUE(openHomePages());
    QQuickItem* page = turnTo(u"fileShelf"_s);
    ASSERT_NE(page, nullptr);
    QQuickItem* header = testing::findItem(page, u"trayHeader"_s);
    ASSERT_NE(header, nullptr);
    const QRectF around = panel();
    const double inset = (notch().notchModel().isDynamicIsland ? 8 : 4) * notch().notchModel().scale;
    for (QQuickItem* button : header->childItems()) {
        if (!button->isVisible() || button->width() <= 1) {
            continue;
        }
        const QRectF shown = shownRect(button);
        EXPECT_GE(shown.top(), around.top() + inset - 0.5)
            << button->objectName().toStdString() << " at " << described(shown) << " in " << described(around);
        EXPECT_TRUE(around.contains(shown)) << button->objectName().toStdString() << " at " << described(shown);
    }
    EXPECT_EQ(testing::shownCutTexts(page), QStringList());
}

// A vertical pager's page indicator with every page and the largest dots is
// longer than the notch is high: it stays on the screen and in the notch's
// window, each dot shown.
TEST_F(ScreenDensityDisplayTest, TheVerticalPageIndicatorShowsEveryPage)
{
    HomePageSettingsStore& settings = launched.delegate().container().settingsViewModel().homePage();
    settings.homePageDisabled.set({});
    settings.homePageScrollAxis.set(HomePageScrollAxis::vertical);
    settings.homePageIndicatorSize.set(HomePageIndicatorSize::large);
    settings.isHomePagePageIndicatorEnabled.set(true);
    ASSERT_TRUE(openHomePages());
    QQuickItem* indicator = testing::findItem(notchContent(), u"homePageIndicator"_s);
    ASSERT_NE(indicator, nullptr);
    ASSERT_TRUE(waitUntil([&] { return indicator->opacity() == 1.0 && testing::waitUntilAtRest(indicator); }));
    const QStringList pages = indicator->property("pages").toStringList();
    ASSERT_GE(pages.size(), 13) << "every page the session can show";
    const quint64 window = launched.delegate().window()->winId();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // Once the window has grown to hold it.
    const auto holds = [&](const QRectF& rect) {
        const QRect pixels = TestDisplay::shownGeometry(window);
        const QRectF shown(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio);
        return shown.contains(rect) && QRectF(screen()).contains(rect);
    };
    for (const QString& page : pages) {
        QQuickItem* dot = testing::findItem(indicator, u"homePageDot:"_s + page);
        ASSERT_NE(dot, nullptr) << page.toStdString();
        EXPECT_TRUE(waitUntil([&] { return holds(shownRect(dot)); }))
            << page.toStdString() << " at " << described(shownRect(dot)) << " in the window at "
            << TestDisplay::shownGeometry(window).y() << " " << TestDisplay::shownGeometry(window).height()
            << " pixels";
    }
    EXPECT_TRUE(holds(shownRect(indicator))) << described(shownRect(indicator));
}

// The settings window opens below the collapsed notch, which stays over every
// window: the page's title shows whole, uncovered.
TEST_F(ScreenDensityDisplayTest, TheSettingsPagesTitleLiesBelowTheNotch)
{
    ASSERT_TRUE(waitUntil([&] { return !panel().isEmpty(); }));
    const QRectF pill = panel();
    SettingsWindowController& controller = launched.delegate().settingsWindowController();
    controller.showWindow();
    QQuickView* window = controller.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isExposed() && !window->frameMargins().isNull(); }));
    QQuickItem* title = testing::findItem(window->contentItem(), u"settings.currentTitle"_s);
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->property("text").toString().isEmpty());
    EXPECT_TRUE(waitUntil([&] {
        return !shownRect(title).intersects(pill) && window->frameGeometry().top() >= pill.bottom();
    })) << "the title at "
        << described(shownRect(title)) << ", the frame's top at " << window->frameGeometry().top() << ", the notch at "
        << described(pill);
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

} // namespace
} // namespace larkspire
