#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/Display/UnchangedFrameCounter.h"
#include "App/Display/WaitUntilStill.h"
#include "App/WindowFrameCounter.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Features/HUD/HardwareHUDMonitor.h"
#include "Platform/Linux/X11Connection.h"

#include "Support/PulseAudioServer.h"
#include "Support/TestDisplay.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

// Xlib last: its macros clash with Qt's names.
#include "Support/ScreenPixels.h"
#include "Support/ServerShapeRequests.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The volume HUD as a user brings it up: the volume key pressed on the display,
// taken by the program's own key grab, on a sound server of the test's own.
class NotchHudFramesDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
        server.pointAtIt();
        // Shown 5 s a key press, so that it rests a while between its entrance and its exit.
        QFile defaults(launched.file(QStringLiteral("defaults.json")));
        ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
        defaults.write(R"({"version":1,"values":{"settings.hud.volume.duration":{"type":"integer","value":"5"}}})");
        defaults.close();
        ASSERT_TRUE(launched.launch());
        delegate = &launched.delegate();
        frames = std::make_unique<WindowFrameCounter>(delegate->window());
        unchanged = std::make_unique<UnchangedFrameCounter>(delegate->window());
        HardwareHUDMonitor* monitor = hudMonitor();
        ASSERT_NE(monitor, nullptr);
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return monitor->heldKeyNames().contains(u"volumeUp"); }, 15000))
            << "the volume keys were never grabbed";
    }

    HardwareHUDMonitor* hudMonitor()
    {
        for (const auto& module : delegate->container().features().modules()) {
            if (const auto* hud = dynamic_cast<const HUDFeatureModule*>(module.get())) {
                return hud->monitor();
            }
        }
        return nullptr;
    }

    bool isHudShown()
    {
        const NotchContentPointer& shown
            = delegate->container().notchViewModel().notchModel().temporaryNotificationContent;
        return shown && shown->id() == u"hud.system";
    }

    bool waitUntilStill(int stillMilliseconds, int withinMilliseconds)
    {
        return larkspire::waitUntilStill(*frames, stillMilliseconds, withinMilliseconds);
    }

    bool pressVolumeUp()
    {
        return QProcess::execute(
                   QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("XF86AudioRaiseVolume")})
            == 0;
    }

    // The HUD once it has come in: it sends the desktop no shape and draws nothing while it
    // rests, and when the desktop asks for its pixels again (they were lost), it shows the
    // ones it drew, without drawing.
    void expectARestThatNeitherShapesNorDraws()
    {
        ASSERT_EQ(delegate->window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        testing::ServerShapeRequests requests(delegate->window()->winId());
        ASSERT_TRUE(requests.isOpen());
        testing::ScreenPixels screen;
        ASSERT_TRUE(waitUntilStill(1000, 15000)) << "the notch keeps drawing before the key";
        QElapsedTimer sinceTheKey;
        sinceTheKey.start();
        ASSERT_TRUE(pressVolumeUp());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return isHudShown(); }, 5000)) << "no HUD for the volume key";
        ASSERT_TRUE(waitUntilStill(500, 4000)) << "the HUD keeps drawing, " << frames->frames() << " frames so far";
        ASSERT_LE(sinceTheKey.elapsed(), 3500) << "the entrance took most of the HUD's 5 s";

        Display* program = X11Connection::qtDisplay();
        requests.reset(program);
        frames->reset();
        // Inside the outline, clear of its rounded corners.
        const std::optional<QRectF> notch = delegate->activeNotchScreenRect();
        ASSERT_TRUE(notch.has_value());
        const QRect inside = notch->toAlignedRect().adjusted(16, 0, -16, -12);
        const QImage drawn = screen.area(inside);
        ASSERT_FALSE(drawn.isNull());
        PaintRequests asked(*delegate->window());
        screen.spoil(delegate->window()->winId(), qRgb(200, 40, 40));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return asked.count > 0; }, 3000))
            << "the desktop never asked the window for its pixels again";
        QImage shown;
        EXPECT_TRUE(TestDisplay::waitUntil(
            [&] {
                shown = screen.area(inside);
                return shown == drawn;
            },
            1500))
            << "the HUD did not show again as it was once its pixels were lost";
        EXPECT_EQ(frames->frames(), 0) << "drawn while the HUD rested";
        EXPECT_EQ(requests.bounding(program), 0) << "the shape of a resting HUD was sent again";
        EXPECT_EQ(requests.input(program), 0) << "the input shape of a resting HUD was sent again";
        EXPECT_TRUE(isHudShown()) << "the HUD left while it was measured";
    }

    // Counts the times the desktop asks a shown window for its pixels (Qt turns each exposure of
    // a window already shown into a paint event, and draws, if it does, as it delivers it).
    struct PaintRequests : QObject {
        explicit PaintRequests(QWindow& window) { window.installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int count = 0;
    };

    testing::PulseAudioServer server;
    testing::LaunchedNotchDelegate launched;
    AppDelegate* delegate = nullptr;
    std::unique_ptr<WindowFrameCounter> frames;
    std::unique_ptr<UnchangedFrameCounter> unchanged;
};

// The HUD's entrance, its rest and its exit: the notch draws while the HUD comes
// in and goes out, nothing while it rests, and each step of the exit in one
// frame: only where the leaving view goes through a layer, which may draw once
// more after a step, does a frame come without a change.
TEST_F(NotchHudFramesDisplayTest, TheHudDrawsOnlyWhileItMovesAndNothingWhileItRests)
{
    ASSERT_TRUE(waitUntilStill(1000, 15000)) << "the notch keeps drawing before the key";
    frames->reset();
    unchanged->reset();
    QElapsedTimer sinceTheKey;
    sinceTheKey.start();
    ASSERT_TRUE(pressVolumeUp());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isHudShown(); }, 5000)) << "no HUD for the volume key";

    // Its entrance: the notch widens, the icon and bar come in, the bar glides to the level.
    ASSERT_TRUE(waitUntilStill(500, 4000)) << "the HUD keeps drawing, " << frames->frames() << " frames so far";
    EXPECT_GT(frames->frames(), 10) << "the entrance was not drawn";
    ASSERT_TRUE(isHudShown()) << "the HUD left before it had rested";

    // At rest, for what is left of its 5 s (a loaded machine may take long over the entrance).
    frames->reset();
    const qint64 rest = std::min<qint64>(1500, 4700 - sinceTheKey.elapsed());
    ASSERT_GE(rest, 300) << "the entrance took " << sinceTheKey.elapsed() << " ms of the HUD's 5 s";
    const QDeadlineTimer resting(rest);
    TestDisplay::waitUntil([&] { return resting.hasExpired(); }, 2500);
    EXPECT_EQ(frames->frames(), 0) << "drawn while the HUD rested";
    ASSERT_TRUE(isHudShown()) << "the HUD left while it was measured";

    // Its exit, once its time is up.
    frames->reset();
    unchanged->reset();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !isHudShown(); }, 8000)) << "the HUD never left";
    ASSERT_TRUE(waitUntilStill(500, 4000)) << "the notch keeps drawing after the HUD, " << frames->frames();
    EXPECT_GT(frames->frames(), 10) << "the exit was not drawn";
    EXPECT_LE(unchanged->unchanged() * 5, frames->frames())
        << unchanged->unchanged() << " of " << frames->frames() << " frames of the exit brought nothing new";
}

// What the software renderer has drawn stays in the window's backing store, to be shown again.
class NotchHudFramesSoftwareOnlyDisplayTest : public NotchHudFramesDisplayTest { };

TEST_F(NotchHudFramesSoftwareOnlyDisplayTest, WithoutACompositingManagerTheRestingHudNeitherShapesNorDraws)
{
    expectARestThatNeitherShapesNorDraws();
}

TEST_F(NotchHudFramesSoftwareOnlyDisplayTest, WithACompositingManagerTheRestingHudNeitherShapesNorDraws)
{
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted()) << "xcompmgr is part of the test session";
    testing::ScreenPixels screen;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return screen.isCompositing(); }));
    expectARestThatNeitherShapesNorDraws();
    compositor.terminate();
    compositor.waitForFinished();
}

} // namespace
} // namespace larkspire
