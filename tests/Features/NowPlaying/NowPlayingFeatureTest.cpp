#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/NowPlaying/NotchMediaEventsHandler.h"
#include "Features/NowPlaying/NowPlayingFeatureModule.h"
#include "Features/NowPlaying/NowPlayingNotchContent.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"

#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"
#include "Features/NowPlaying/MediaRemoteNowPlayingService.h"

#include "FakeSnapshotSource.h"
#include "NowPlayingTestSupport.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveMediaKeyPresser.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/MprisTestPlayer.h"

#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class NowPlayingFeatureTest : public ::testing::Test {
protected:
    static FeatureModuleList module(testing::FakeSnapshotSource*& source)
    {
        FeatureModuleList modules;
        modules.push_back(
            std::make_unique<NowPlayingFeatureModule>([](bool) { return NowPlayingPlatformServices::inactive(); },
                [&source] {
                    auto fake = std::make_unique<testing::FakeSnapshotSource>();
                    source = fake.get();
                    return fake;
                }));
        return modules;
    }
    NowPlayingFeatureModule& nowPlaying()
    {
        return dynamic_cast<NowPlayingFeatureModule&>(*container.features().modules().front());
    }
    bool isShown()
    {
        const NotchContentPointer& shown = container.notchViewModel().notchModel().liveActivityContent;
        return shown && shown->id() == NowPlayingNotchContent::contentID();
    }
    static NowPlayingSnapshot song(double rate)
    {
        NowPlayingSnapshot snapshot;
        snapshot.title = QStringLiteral("Song");
        snapshot.artist = QStringLiteral("Band");
        snapshot.playbackRate = rate;
        return snapshot;
    }

    testing::InMemoryUserDefaults defaults;
    testing::FakeSnapshotSource* source = nullptr;
    AppContainer container {defaults, true, std::nullopt, module(source)};
};

TEST_F(NowPlayingFeatureTest, itJoinsTheShellsNowPlayingSlot)
{
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    ASSERT_NE(nowPlaying().viewModel(), nullptr);
    EXPECT_EQ(container.featureServices().nowPlaying, nowPlaying().viewModel());
}

TEST_F(NowPlayingFeatureTest, aPlayingTrackShowsTheActivityAndAPausedOneGoesAfterThePauseDelay)
{
    container.notchEventCoordinator();
    defaults.setValue(QStringLiteral("settings.nowPlaying.pauseHideDelay"), 1);
    nowPlaying().viewModel()->startMonitoring();
    ASSERT_NE(source, nullptr);
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
    source->report(song(0));
    EXPECT_TRUE(isShown());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !isShown(); }, 5000));
    EXPECT_TRUE(nowPlaying().handler()->isNowPlayingHiddenForPauseTimer);
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
}

TEST_F(NowPlayingFeatureTest, anEndedSessionHidesTheActivity)
{
    container.notchEventCoordinator();
    nowPlaying().viewModel()->startMonitoring();
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
    source->report(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !isShown(); }, 3000));
}

// The whole road: mpv playing on the test session's bus, our adapter, the
// view model and the notch's live activity; the view model's pause reaches
// mpv. The program's own session bus stays the test session's: its desktop
// settings client ends the process when that bus goes away.
class NowPlayingFeatureMprisTest : public ::testing::Test {
protected:
    FeatureModuleList module()
    {
        FeatureModuleList modules;
        modules.push_back(
            std::make_unique<NowPlayingFeatureModule>([](bool) { return NowPlayingPlatformServices::inactive(); },
                [this]() -> std::unique_ptr<NowPlayingSnapshotSource> {
                    const MediaRemoteAdapterResources adapter = testing::builtAdapter();
                    const MediaRemoteAdapterResourcesProvider provider = [adapter] { return adapter; };
                    return std::make_unique<MediaRemoteNowPlayingService>(
                        scheduler, provider, std::make_unique<MediaRemoteCommandDispatcher>(scheduler, provider, keys));
                }));
        return modules;
    }
    NowPlayingViewModel& viewModel()
    {
        return *dynamic_cast<NowPlayingFeatureModule&>(*container->features().modules().front()).viewModel();
    }
    bool isShown()
    {
        const NotchContentPointer& shown = container->notchViewModel().notchModel().liveActivityContent;
        return shown && shown->id() == NowPlayingNotchContent::contentID();
    }

    const QString busAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    EventLoopScheduler scheduler;
    InactiveMediaKeyPresser keys;
    testing::InMemoryUserDefaults defaults;
    std::unique_ptr<AppContainer> container;
};

TEST_F(NowPlayingFeatureMprisTest, musicPlayingInMpvShowsInTheNotchAndPausesFromTheViewModel)
{
    ASSERT_FALSE(busAddress.isEmpty()) << "the test session has no bus";
    testing::MprisTestPlayer player(busAddress, {{u"Tone"_qs, u"Test Artist"_qs, u"Test Album"_qs}});
    ASSERT_TRUE(player.waitUntilOnBus());
    container = std::make_unique<AppContainer>(defaults, true, std::nullopt, module());
    container->notchEventCoordinator();
    viewModel().startMonitoring();
    ASSERT_TRUE(
        testing::waitUntil([this] { return isShown() && viewModel().presentedSnapshot().title == u"Tone"; }, 15000));
    EXPECT_EQ(viewModel().presentedSnapshot().artist, u"Test Artist");
    EXPECT_TRUE(viewModel().isPlaying());
    viewModel().togglePlayPause();
    EXPECT_FALSE(viewModel().isPlaying());
    EXPECT_TRUE(testing::waitUntil([&player] { return player.playerctl({u"status"_qs}) == u"Paused"; }));
    container.reset();
}

} // namespace
} // namespace larkspire
