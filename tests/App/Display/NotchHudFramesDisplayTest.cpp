#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/Display/UnchangedFrameCounter.h"
#include "App/Display/WaitUntilStill.h"
#include "App/WindowFrameCounter.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Features/HUD/HardwareHUDMonitor.h"

#include "Support/PulseAudioServer.h"
#include "Support/TestDisplay.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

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
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("XF86AudioRaiseVolume")}),
        0);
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

} // namespace
} // namespace larkspire
