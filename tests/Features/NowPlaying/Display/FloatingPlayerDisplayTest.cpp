#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerPlacement.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScreenSpace.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerStoredOrigin.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerWindow.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/QtScreenProvider.h"
#include "Platform/Linux/X11OverlayWindowSystem.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/ColouredDesktop.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/PressRecorder.h"
#include "Support/QuickItems.h"
#include "Support/ScreenPixels.h"
#include "Support/ServerWindowShapes.h"
#include "Support/TestDisplay.h"

#include "../DrivenNowPlaying.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

using testing::PressRecorder;

// The floating player with its view on the test session's display, the
// floating-player switch kept in the test.
class FloatingPlayerDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is missing";
        QmlModuleImports::addTo(engine);
    }

    FloatingPlayerController& controller()
    {
        if (!controller_) {
            controller_ = std::make_unique<FloatingPlayerController>(FloatingPlayerController::Dependencies {
                .defaults = defaults,
                .screens = screens,
                .overlays = overlays,
                .notchScreenFrame = [] { return std::optional<QRectF>(QGuiApplication::primaryScreen()->geometry()); },
                .setEnabled =
                    [this](bool enabled) {
                        enabledWrites.append(enabled);
                        controller_->setEnabledSetting(enabled);
                    },
                .buildView =
                    [this](FloatingPlayerWindow& window, FloatingPlayerController& owner) {
                        QQmlComponent component(&engine,
                            QmlModuleImports::url(QStringLiteral("Larkspire.Features.NowPlaying"),
                                QStringLiteral("Views/FloatingPlayerView.qml")));
                        QVariantMap properties {{QStringLiteral("controller"), QVariant::fromValue(&owner)}};
                        if (nowPlaying_) {
                            properties.insert(
                                QStringLiteral("viewModel"), QVariant::fromValue(&nowPlaying_->viewModel));
                        }
                        auto* view = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
                        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
                        view->setParentItem(window.contentItem());
                        view->setParent(&window);
                    }});
        }
        return *controller_;
    }

    // Shows the player (switch on, something playing) and waits until the server shows it.
    [[nodiscard]] bool show()
    {
        controller().setHasSession(true);
        controller().setEnabledSetting(true);
        return controller().window() != nullptr && TestDisplay::waitUntil([&] {
            return controller().window()->isExposed()
                && TestDisplay::shownGeometry(controller().window()->winId()) == controller().window()->geometry();
        });
    }

    FloatingPlayerScreenSpace space() const
    {
        return FloatingPlayerScreenSpace(QGuiApplication::primaryScreen()->geometry());
    }
    QRectF visibleFrame() const
    {
        return space().toPlacement(QRectF(QGuiApplication::primaryScreen()->availableGeometry()));
    }

    // The player where the server shows it, on the desktop.
    QRect shownPlayer()
    {
        const QRect panel = TestDisplay::shownGeometry(controller().window()->winId());
        const QRectF player = space().toDesktop(controller().contentRect());
        const QRectF panelModel = space().toDesktop(
            FloatingPlayerPlacement::panelFrame(controller().contentRect(), controller().alignment()));
        return player.translated(panel.topLeft() - panelModel.topLeft()).toRect();
    }

    // Whether the program handles each move as it comes, or only once the whole
    // drag is done and the pointer already rests where the drag ends.
    enum class DragPace { followed, handledAfterTheEnd };

    // Presses at `from`, moves 4 points to start the drag, drags the panel by `by` in steps and lets go.
    static bool drag(QPoint from, QPoint by, DragPace pace = DragPace::followed)
    {
        const QPoint start = from + QPoint(4, 0);
        QStringList arguments {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"), QString::number(start.x()),
            QString::number(start.y()), QStringLiteral("sleep"), QStringLiteral("0.05")};
        for (int step = 1; step <= 10; ++step) {
            arguments << QStringLiteral("mousemove") << QString::number(start.x() + by.x() * step / 10)
                      << QString::number(start.y() + by.y() * step / 10) << QStringLiteral("sleep")
                      << QStringLiteral("0.03");
        }
        arguments << QStringLiteral("mouseup") << QStringLiteral("1");
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        if (pace == DragPace::followed) {
            // The event loop runs meanwhile, so the view follows each move as it comes.
            TestDisplay::waitUntil([&] { return xdotool.state() == QProcess::NotRunning; });
        } else {
            // The event loop is held: every event of the drag waits in the queue until the pointer has let go.
            xdotool.waitForFinished();
        }
        return xdotool.state() == QProcess::NotRunning && xdotool.exitStatus() == QProcess::NormalExit
            && xdotool.exitCode() == 0;
    }

    // Drags the player from the middle of the screen to 20 points from the bottom-left
    // corner of the visible area: it snaps into the corner and the place is stored.
    void expectADragSnapsIntoTheBottomLeftCorner(DragPace pace)
    {
        defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{800, 500}"));
        ASSERT_TRUE(show());
        const QRect before = shownPlayer();
        // 16 + 20 inside the frame.
        const QRectF visible = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint target(int(visible.left()) + 36, int(visible.bottom()) - 36 - before.height());
        ASSERT_TRUE(drag(before.center(), target - before.topLeft(), pace));

        const QRect corner(
            int(visible.left()) + 16, int(visible.bottom()) - 16 - before.height(), before.width(), before.height());
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return shownPlayer() == corner; }))
            << shownPlayer().x() << "," << shownPlayer().width() << "x" << shownPlayer().height() << ","
            << shownPlayer().y();
        EXPECT_EQ(controller().alignment(), FloatingPlayerAlignment::bottomLeading);
        EXPECT_EQ(FloatingPlayerStoredOrigin::parse(defaults.stringValue(FloatingPlayerStoredOrigin::key())),
            QPointF(visibleFrame().x() + 16, visibleFrame().y() + 16));
        // A press that did not move is a tap, not a drag.
        EXPECT_EQ(controller().form(), FloatingPlayerForm::card);
    }

    // The player's forms over a now-playing view model fed by a source of the test's, something playing.
    NowPlayingViewModel& nowPlaying()
    {
        if (!nowPlaying_) {
            nowPlaying_ = std::make_unique<testing::DrivenNowPlaying>(defaults, scheduler);
            NowPlayingSnapshot playing;
            playing.title = QStringLiteral("Song");
            playing.artist = QStringLiteral("Band");
            playing.duration = 200;
            playing.playbackRate = 1;
            nowPlaying_->source.report(playing);
        }
        return nowPlaying_->viewModel;
    }
    // What the player asked of the playing application so far.
    const std::vector<NowPlayingCommand>& sentCommands()
    {
        nowPlaying();
        return nowPlaying_->source.sent;
    }

    testing::InMemoryUserDefaults defaults;
    EventLoopScheduler scheduler;
    std::unique_ptr<testing::DrivenNowPlaying> nowPlaying_;
    QtScreenProvider screens;
    X11OverlayWindowSystem overlays;
    QQmlEngine engine;
    QList<bool> enabledWrites;
    std::unique_ptr<FloatingPlayerController> controller_;
};

TEST_F(FloatingPlayerDisplayTest, appearsWhereStoredInTheStoredForm)
{
    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{300, 200}"));
    defaults.setValue(FloatingPlayerController::formKey(), QStringLiteral("disc"));
    ASSERT_TRUE(show());
    EXPECT_EQ(controller().form(), FloatingPlayerForm::disc);
    const QRectF expected
        = space().toDesktop(FloatingPlayerPlacement::snapped(QRectF(300, 200, 76, 76), visibleFrame()));
    EXPECT_EQ(shownPlayer(), expected.toRect());
    EXPECT_EQ(controller().alignment(), FloatingPlayerAlignment::bottomLeading);

    // A place that does not parse gives the default corner on the next show.
    controller().setHasSession(false);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !controller().window()->isVisible(); }));
    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{nan, 1}"));
    ASSERT_TRUE(show());
    EXPECT_EQ(controller().contentRect(), FloatingPlayerPlacement::defaultContentRect(visibleFrame(), {76, 76}));
    EXPECT_EQ(controller().alignment(), FloatingPlayerAlignment::bottomTrailing);
}

TEST_F(FloatingPlayerDisplayTest, aDragSnapsIntoTheNearCornerAndIsStored)
{
    expectADragSnapsIntoTheBottomLeftCorner(DragPace::followed);
}

// The point the press took hold of stays under the pointer even when the first
// move is handled after the pointer has gone on.
TEST_F(FloatingPlayerDisplayTest, aDragHandledLateStillCarriesThePanelAllTheWay)
{
    expectADragSnapsIntoTheBottomLeftCorner(DragPace::handledAfterTheEnd);
}

TEST_F(FloatingPlayerDisplayTest, aSidewaysDragOnTheArtworkSkipsTracksAndLeavesThePlayerInPlace)
{
    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{800, 500}"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return nowPlaying().hasActiveSession(); }));
    ASSERT_TRUE(show());
    const QRect before = shownPlayer();
    // The card's artwork: 60 points square, 14 in from the left, centred in its 88.
    const QPoint artwork = before.topLeft() + QPoint(14 + 30, 44);
    ASSERT_TRUE(drag(artwork, QPoint(-40, 0)));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return sentCommands().size() == 1; }));
    ASSERT_TRUE(drag(artwork, QPoint(40, 0)));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return sentCommands().size() == 2; }));
    EXPECT_EQ(sentCommands(),
        (std::vector<NowPlayingCommand> {NowPlayingCommand::of(NowPlayingCommand::Kind::nextTrack),
            NowPlayingCommand::of(NowPlayingCommand::Kind::previousTrack)}));
    // Neither a panel drag nor a tap: the player stays where and as it was.
    ASSERT_TRUE(testing::waitUntilAtRest(controller().window()->contentItem()));
    EXPECT_EQ(shownPlayer(), before);
    EXPECT_EQ(controller().form(), FloatingPlayerForm::card);
}

// The card shows for the first time under the pointer: its close button comes
// with its "x" drawn, white on the dark circle, not the circle alone.
TEST_F(FloatingPlayerDisplayTest, theCloseButtonOfTheFirstCardShownUnderThePointerDrawsItsCross)
{
    testing::ScreenPixels screen;
    ASSERT_TRUE(screen.isOpen());
    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{800, 500}"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return nowPlaying().hasActiveSession(); }));
    const QRect card
        = space().toDesktop(FloatingPlayerPlacement::snapped(QRectF(800, 500, 324, 88), visibleFrame())).toRect();
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(card.center().x()), QString::number(card.center().y())}));
    ASSERT_TRUE(show());
    ASSERT_EQ(shownPlayer(), card);
    QQuickItem* button
        = testing::findItem(controller().window()->contentItem(), QStringLiteral("floatingPlayerCloseButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return button->opacity() == 1.0; }));
    ASSERT_TRUE(testing::waitUntilAtRest(button));
    const QPoint panel = TestDisplay::shownGeometry(controller().window()->winId()).topLeft();
    const QRect shown
        = button->mapRectToScene(QRectF(0, 0, button->width(), button->height())).toRect().translated(panel);
    // The glyph's strokes are white; the circle and its rim are dark grey.
    const auto whitePixels = [&] {
        const QImage picture = screen.area(shown);
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += qGray(picture.pixel(x, y)) > 200 ? 1 : 0;
            }
        }
        return count;
    };
    int white = 0;
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return (white = whitePixels()) >= 8; }, 3000))
        << "the close button shows " << white << " white pixels";

    // Resting on the button brings its tooltip, in a window of its own beside the player.
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(shown.center().x()), QString::number(shown.center().y())}));
    const auto tip = [] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->objectName() == QStringLiteral("floatingPlayerCloseTip") && window->isVisible()) {
                return window;
            }
        }
        return static_cast<QWindow*>(nullptr);
    };
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tip() != nullptr; }, 5000)) << "no tooltip on the close button";
    EXPECT_EQ(tip()->property("text").toString(), QStringLiteral("Close the floating player"));
}

// The pointer comes onto the disc: its play/pause button grows from nothing
// in the middle, then shows its white glyph over the artwork, pauses on a
// click, and shrinks away once the pointer leaves.
TEST_F(FloatingPlayerDisplayTest, theDiscsPlayPauseGrowsUnderThePointerPausesOnAClickAndGoesWithIt)
{
    testing::ScreenPixels screen;
    ASSERT_TRUE(screen.isOpen());
    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{800, 500}"));
    defaults.setValue(FloatingPlayerController::formKey(), QStringLiteral("disc"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return nowPlaying().hasActiveSession(); }));
    ASSERT_TRUE(show());
    const QRect disc = shownPlayer();
    ASSERT_EQ(disc.size(), QSize(76, 76));
    QQuickItem* button = testing::findItem(controller().window()->contentItem(), QStringLiteral("discPlayPause"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    const QRect middle(disc.center() - QPoint(17, 17), QSize(34, 34));
    const auto whitePixels = [&] {
        const QImage picture = screen.area(middle);
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += qGray(picture.pixel(x, y)) > 200 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_LT(whitePixels(), 8) << "no glyph before the pointer comes";

    QList<qreal> scales;
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(disc.center().x()), QString::number(disc.center().y())}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        scales.append(button->scale());
        return button->scale() == 1.0 && button->opacity() == 1.0;
    }));
    EXPECT_TRUE(std::any_of(scales.begin(), scales.end(), [](qreal scale) { return scale > 0.05 && scale < 0.95; }))
        << "the button grows rather than popping in";
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    const QPointF discCentre = button->parentItem()->mapToScene(
        QPointF(button->parentItem()->width() / 2, button->parentItem()->height() / 2));
    EXPECT_EQ(centre, discCentre);
    int white = 0;
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return (white = whitePixels()) >= 8; }, 3000))
        << "the button shows " << white << " white pixels";

    ASSERT_TRUE(TestDisplay::clickOn(controller().window()->winId(), disc.center()));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return sentCommands().size() == 1; }));
    EXPECT_EQ(sentCommands(), std::vector<NowPlayingCommand> {NowPlayingCommand::of(NowPlayingCommand::Kind::pause)});
    EXPECT_EQ(controller().form(), FloatingPlayerForm::disc) << "a press on the button does not step the form";

    const QPoint away = disc.topLeft() - QPoint(200, 200);
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(away.x()), QString::number(away.y())}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !button->isVisible(); }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return whitePixels() < 8; }, 3000)) << "the glyph goes with the pointer";
}

// The close button shows only while the pointer is on the player, and the
// panel's shape follows it: where nothing composites, that shape is all the
// screen shows of the panel, so a circle left in it would show black beside
// the player; and the desktop below keeps the clicks there while it is hidden.
TEST_F(FloatingPlayerDisplayTest, theCloseButtonsCircleJoinsThePanelsShapeOnlyWhileItShows)
{
    testing::ScreenPixels screen;
    testing::ServerWindowShapes shapes;
    ASSERT_TRUE(screen.isOpen());
    ASSERT_TRUE(shapes.isOpen());
    ASSERT_FALSE(screen.isCompositing()) << "the test session runs no compositing manager of its own";
    // The desktop below the player, in a colour the player never draws.
    testing::ColouredDesktop desktop(qRgb(40, 160, 60));
    desktop.showUnderEverything();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return screen.at({5, 500}) == desktop.colour(); }));
    const auto moveTo = [](QPoint point) {
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    };
    ASSERT_TRUE(moveTo({100, 100}));
    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{800, 500}"));
    defaults.setValue(FloatingPlayerController::formKey(), QStringLiteral("disc"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return nowPlaying().hasActiveSession(); }));
    ASSERT_TRUE(show());
    FloatingPlayerWindow& window = *controller().window();
    QQuickItem* button = testing::findItem(window.contentItem(), QStringLiteral("floatingPlayerCloseButton"));
    ASSERT_NE(button, nullptr);

    QProcess compositor;
    for (const bool compositing : {false, true}) {
        if (compositing) {
            compositor.start(QStringLiteral("xcompmgr"), {});
            ASSERT_TRUE(compositor.waitForStarted()) << "xcompmgr is part of the test session";
            ASSERT_TRUE(TestDisplay::waitUntil([&] { return screen.isCompositing(); }));
        }
        for (const FloatingPlayerForm form : {FloatingPlayerForm::disc, FloatingPlayerForm::card}) {
            SCOPED_TRACE(::testing::Message() << rawValue(form).toStdString() << ", compositing " << compositing);
            while (controller().form() != form) {
                controller().stepForm();
            }
            // The form's morph has ended.
            QQuickItem* player = button->parentItem();
            ASSERT_TRUE(TestDisplay::waitUntil([&] {
                return QSizeF(player->width(), player->height()) == FloatingPlayerForms::contentSize(form)
                    && !button->isVisible();
            }));
            const QPoint panel = TestDisplay::shownGeometry(window.winId()).topLeft();
            const QPoint centre = shownPlayer().center() - panel;
            // In the button's circle, outside the player's own rounded shape.
            const QPoint jutting
                = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint() - QPoint(6, 6);
            const auto shapeHoldsTheButton = [&](bool holds) {
                const QRegion input = shapes.input(window.winId());
                const QRegion bounding = shapes.bounding(window.winId());
                return input.contains(centre) && input.contains(jutting) == holds
                    && (compositing || (bounding.contains(centre) && bounding.contains(jutting) == holds));
            };
            const auto desktopShowsThere = [&] { return screen.at(panel + jutting) == desktop.colour(); };

            EXPECT_TRUE(TestDisplay::waitUntil([&] { return shapeHoldsTheButton(false); }))
                << "the hidden button is left out of the shape";
            EXPECT_TRUE(TestDisplay::waitUntil(desktopShowsThere)) << "the desktop shows beside the player";

            ASSERT_TRUE(moveTo(panel + centre));
            ASSERT_TRUE(TestDisplay::waitUntil([&] { return button->opacity() == 1.0; }));
            EXPECT_TRUE(TestDisplay::waitUntil([&] { return shapeHoldsTheButton(true); }))
                << "the shown button is in the shape";
            // The button's dark circle, not the desktop.
            EXPECT_TRUE(TestDisplay::waitUntil([&] { return qGray(screen.at(panel + jutting).value_or(0)) < 100; }))
                << "the button shows";
            // On the part of the button outside the player, the button stays.
            ASSERT_TRUE(moveTo(panel + jutting));
            EXPECT_EQ(TestDisplay::windowUnderPointer(), window.winId());
            QQuickItem* area = testing::findItem(window.contentItem(), QStringLiteral("floatingPlayerCloseArea"));
            ASSERT_NE(area, nullptr);
            ASSERT_TRUE(TestDisplay::waitUntil([&] { return area->property("containsMouse").toBool(); }));
            EXPECT_TRUE(player->parentItem()->property("isHovering").toBool()) << "the button stays under the pointer";

            ASSERT_TRUE(moveTo({100, 100}));
            EXPECT_TRUE(TestDisplay::waitUntil([&] { return !button->isVisible(); }));
            EXPECT_TRUE(TestDisplay::waitUntil([&] { return shapeHoldsTheButton(false); }))
                << "the button's circle leaves the shape with it";
            EXPECT_TRUE(TestDisplay::waitUntil(desktopShowsThere)) << "the desktop shows there again";
        }
    }
    compositor.terminate();
    ASSERT_TRUE(compositor.waitForFinished());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !screen.isCompositing(); }));
}

TEST_F(FloatingPlayerDisplayTest, aDropNearTheNotchTucksItAwayAndSwitchesItOff)
{
    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{800, 500}"));
    ASSERT_TRUE(show());
    const QRect before = shownPlayer();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The player's top centre 100 points below the top centre of the screen.
    const QPoint target(screen.center().x() - before.width() / 2, screen.top() + 100);
    ASSERT_TRUE(drag(before.center(), target - before.topLeft()));

    ASSERT_TRUE(TestDisplay::waitUntil([&] { return controller().isTuckingAway(); }));
    EXPECT_FALSE(defaults.storedValue(FloatingPlayerStoredOrigin::key()).isValid());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !controller().window()->isVisible(); }));
    EXPECT_EQ(enabledWrites, QList<bool> {false});
    EXPECT_FALSE(controller().isTuckingAway());

    // Popped out again, it comes back at the default place.
    controller().popOut();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return controller().window()->isExposed(); }));
    EXPECT_EQ(controller().contentRect(), FloatingPlayerPlacement::defaultContentRect(visibleFrame(), {324, 88}));
}

TEST_F(FloatingPlayerDisplayTest, clicksBesideThePlayerReachTheWindowBelowAndItNeverTakesTheKeyboard)
{
    PressRecorder below;
    below.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    below.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.isExposed(); }));
    below.requestActivate();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.isActive(); }));
    const quint64 active = TestDisplay::activeWindow();
    ASSERT_NE(active, 0U);

    defaults.setValue(FloatingPlayerStoredOrigin::key(), QStringLiteral("{800, 500}"));
    ASSERT_TRUE(show());
    FloatingPlayerWindow& window = *controller().window();
    const QRect player = shownPlayer();

    // In the panel but beside the player: the window below takes it.
    const QRect panel = TestDisplay::shownGeometry(window.winId());
    const QPoint beside = controller().isAlignedTop() ? QPoint(panel.center().x(), panel.bottom() - 10)
                                                      : QPoint(panel.center().x(), panel.top() + 10);
    ASSERT_TRUE(TestDisplay::clickOn(below.winId(), beside));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.presses == 1; }));

    // On the player: a tap steps the form, and the front window keeps the keyboard.
    ASSERT_TRUE(TestDisplay::clickOn(window.winId(), player.center()));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return controller().form() == FloatingPlayerForm::stage; }));
    EXPECT_EQ(below.presses, 1);
    EXPECT_EQ(TestDisplay::activeWindow(), active);
    EXPECT_TRUE(below.isActive());
    EXPECT_FALSE(window.isActive());
    EXPECT_EQ(defaults.stringValue(FloatingPlayerController::formKey()), QStringLiteral("stage"));
}

TEST_F(FloatingPlayerDisplayTest, showsOnlyWhileSwitchedOnPlayingAndUnlocked)
{
    controller().setEnabledSetting(true);
    EXPECT_EQ(controller().window(), nullptr);
    ASSERT_TRUE(show());
    controller().setLocked(true);
    EXPECT_FALSE(controller().isVisible());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !controller().window()->isVisible(); }));
    controller().setLocked(false);
    EXPECT_TRUE(controller().isVisible());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return controller().window()->isExposed(); }));

    // Hidden and shown again before the fade-out ends: it stays.
    controller().toggle();
    EXPECT_EQ(enabledWrites, QList<bool> {false});
    controller().toggle();
    EXPECT_TRUE(controller().isVisible());
    // Faded in again, longer than the fade-out would have taken: nothing of it is left to hide the window.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return controller().window()->opacity() == 1.0; }));
    EXPECT_TRUE(controller().window()->isVisible());
}

} // namespace
} // namespace larkspire
