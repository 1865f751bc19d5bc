#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Features/HUD/HardwareHUDMonitor.h"

#include "Platform/InactiveDisplayBrightnessControl.h"
#include "Platform/InactiveFeedbackSoundPreference.h"
#include "Platform/Linux/OnDemandAudioOutputControl.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "Platform/Linux/X11MediaKeyTap.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/ProcessMappings.h"
#include "Support/PulseAudioServer.h"
#include "Support/TestDisplay.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QString soundModule = QStringLiteral(LARKSPIRE_SOUND_MODULE);

// The first volume key of a session, as the program takes it: xdotool on the
// test display, the X11 grabs, the composition root with the HUD, a PulseAudio
// daemon's null sink, and the feedback sound from the sound module itself.
class FirstVolumeKeyDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
        server.pointAtIt();
        ASSERT_FALSE(testing::isMappedInThisProcess(soundModule));
        FeatureModuleList modules;
        modules.push_back(std::make_unique<HUDFeatureModule>([this](bool) {
            auto playback = std::make_unique<OnDemandSoundFilePlayback>(soundModule);
            sound = playback.get();
            auto audio = std::make_unique<OnDemandAudioOutputControl>(QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE));
            output = audio.get();
            return HudPlatformServices {std::make_unique<X11MediaKeyTap>(), std::move(audio),
                std::make_unique<InactiveDisplayBrightnessControl>(),
                std::make_unique<InactiveFeedbackSoundPreference>(), std::move(playback)};
        }));
        container = std::make_unique<AppContainer>(defaults, true, std::nullopt, std::move(modules));
        container->notchEventCoordinator();
        wasOutputMadeWhileBuilt = output->isLoaded();
        hud = dynamic_cast<HUDFeatureModule*>(container->features().modules().front().get());
        ASSERT_NE(hud, nullptr);
        hud->monitor()->startMonitoring();
        ASSERT_TRUE(QTest::qWaitFor([this] { return hud->monitor()->heldKeyNames().contains(u"volumeUp"); }, 10000));
    }

    testing::PulseAudioServer server;
    testing::InMemoryUserDefaults defaults;
    OnDemandSoundFilePlayback* sound = nullptr;
    OnDemandAudioOutputControl* output = nullptr;
    bool wasOutputMadeWhileBuilt = true;
    std::unique_ptr<AppContainer> container;
    HUDFeatureModule* hud = nullptr;
};

TEST_F(FirstVolumeKeyDisplayTest, TheHudIsSentBeforeTheSoundModuleLoadsAndTheSoundFollows)
{
    struct AtTheEvent {
        bool hudCommandSent = false;
        bool moduleMapped = true;
    };
    std::optional<AtTheEvent> seen;
    // Subscribed after the route, so the HUD's command is in the engine when this runs.
    const Subscription events = hud->monitor()->events.subscribe(nullptr, [&](const HudEvent&) {
        if (seen) {
            return;
        }
        const NotchEngine& engine = container->notchViewModel().engine();
        seen = AtTheEvent {.hudCommandSent = !engine.queuedCommands().empty() || engine.isProcessingQueue()
                || container->notchViewModel().notchModel().temporaryNotificationContent != nullptr,
            .moduleMapped = testing::isMappedInThisProcess(soundModule)};
    });
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("XF86AudioRaiseVolume")}),
        0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.has_value(); }, 10000));
    EXPECT_TRUE(seen->hudCommandSent);
    EXPECT_FALSE(seen->moduleMapped);
    // The feedback sound loads its module on a thread of its own, and then plays.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sound->isLoaded(); }, 10000));
    EXPECT_TRUE(testing::isMappedInThisProcess(soundModule));
    EXPECT_TRUE(sound->canPlaySounds());
}

// The HUD starts observing the volume as the features are made, before the first frame:
// the sound server's library loads on a thread of its own meanwhile, and the main thread
// connects once it is there.
TEST_F(FirstVolumeKeyDisplayTest, TheSoundServerIsReachedOnceItsLibraryIsLoadedBesideTheMainThread)
{
    EXPECT_FALSE(wasOutputMadeWhileBuilt);
    ASSERT_TRUE(QTest::qWaitFor([this] { return output->state().hasOutput; }, 10000));
    EXPECT_TRUE(testing::isMappedInThisProcess(QStringLiteral("/libpulse.so")));
}

} // namespace
} // namespace larkspire
