// The service's road past the adapter: commands the application bridge
// takes, the optimistic state they leave, and the readings of the
// application's own state.

#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"
#include "Features/NowPlaying/MediaRemoteNowPlayingService.h"

#include "FakeApplicationBridge.h"
#include "NowPlayingTestSupport.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveMediaKeyPresser.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using Kind = NowPlayingCommand::Kind;
using testing::waitUntil;

// Lets a test play the part of an application that announces a change. After stop the handler is
// gone and announce does nothing.
class RecordingAnnouncements final : public ApplicationPlaybackNotifications {
public:
    void start(Handler handler) override { handler_ = std::move(handler); }
    void stop() override { handler_ = {}; }
    void announce(const QString& bundleIdentifier)
    {
        if (handler_) {
            handler_(bundleIdentifier);
        }
    }

private:
    Handler handler_;
};

class MediaRemoteNowPlayingServiceBridgeTest : public ::testing::Test {
protected:
    MediaRemoteNowPlayingServiceBridgeTest()
    {
        // The stream run stays open and silent, so the track lines the service sees are those a
        // test feeds it through play; other runs succeed at once.
        const MediaRemoteAdapterResources adapter = testing::writeFakeAdapter(
            folder, QStringLiteral("adapter"), QStringLiteral("[ \"$1\" = stream ] && exec sleep 60\nexit 0"));
        auto dispatcher
            = std::make_unique<MediaRemoteCommandDispatcher>(scheduler, [adapter] { return adapter; }, keys);
        dispatched = dispatcher.get();
        // Connected before the dispatcher moves into the service, just as the snapshot callback
        // below is set before monitoring starts, so that nothing is missed.
        QObject::connect(dispatcher.get(), &MediaRemoteCommandDispatcher::finished,
            [this](const NowPlayingCommand& command, bool) { dispatchedCommands.push_back(command); });
        service = std::make_unique<MediaRemoteNowPlayingService>(
            scheduler, [adapter] { return adapter; }, std::move(dispatcher), &bridge, &announcements);
        service->setOnSnapshotChange(
            [this](const std::optional<NowPlayingSnapshot>& snapshot) { received.push_back(snapshot); });
        service->startMonitoring();
    }

    // One adapter line of `bundle` playing `title` at 10 s.
    void play(const char* title, const char* bundle = "com.spotify.client", bool playing = true)
    {
        service->consumeOutput(QStringLiteral(R"({"payload":{"title":"%1","artist":"Band","album":"LP","duration":200,)"
                                              R"("elapsedTime":10,"playing":%2,"bundleIdentifier":"%3"}})"
                                              "\n")
                .arg(QString::fromLatin1(title), playing ? u"true"_s : u"false"_s, QString::fromLatin1(bundle))
                .toUtf8());
        deliver();
    }
    // A bridged command's follow-up and the delivery it starts take a turn each.
    void deliver()
    {
        service->waitUntilOutputRead();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Artist, album and duration match those of play, so an equal title makes it the same track.
    // The reading is stamped with the scheduler's present time.
    NowPlayingApplicationPlaybackState reading(const char* title, bool playing, double elapsed)
    {
        return {QStringLiteral("com.spotify.client"), playing, QString::fromLatin1(title), u"Band"_s, u"LP"_s, elapsed,
            200.0, std::nullopt, std::nullopt, scheduler.now()};
    }

    // The service is handed the scheduler, the bridge and the announcements, so it is declared
    // after them and destroyed before them.
    testing::TemporaryFolder folder;
    ManualScheduler scheduler;
    InactiveMediaKeyPresser keys;
    testing::FakeApplicationBridge bridge;
    RecordingAnnouncements announcements;
    MediaRemoteCommandDispatcher* dispatched = nullptr;
    std::vector<NowPlayingCommand> dispatchedCommands;
    std::unique_ptr<MediaRemoteNowPlayingService> service;
    std::vector<std::optional<NowPlayingSnapshot>> received;
};

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, onlySeekFavouritePlayAndPauseAreOfferedToTheBridge)
{
    play("A");
    // None of these may reach the bridge, even with a track showing whose application it serves.
    for (const NowPlayingCommand& command : {NowPlayingCommand::of(Kind::togglePlayPause),
             NowPlayingCommand::of(Kind::nextTrack), NowPlayingCommand::of(Kind::previousTrack),
             NowPlayingCommand::setShuffle(true), NowPlayingCommand::setRepeatMode(NowPlayingRepeatMode::all)}) {
        service->send(command);
    }
    EXPECT_TRUE(bridge.sent.empty());
    service->send(NowPlayingCommand::seek(42));
    service->send(NowPlayingCommand::of(Kind::play));
    ASSERT_EQ(bridge.sent.size(), 2u);
    // The command travels with the source of the shown track, which names the application it is
    // meant for.
    ASSERT_TRUE(bridge.sources.back());
    EXPECT_EQ(bridge.sources.back()->bundleIdentifier, u"com.spotify.client"_s);
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, aDeclinedCommandGoesToTheAdapter)
{
    bridge.takesCommands = false;
    service->send(NowPlayingCommand::of(Kind::pause));
    ASSERT_EQ(bridge.sources.size(), 1u);
    // Nothing has played, so there is no source; the bridge is asked all the same, declines, and
    // the command passes on to the dispatcher.
    EXPECT_FALSE(bridge.sources.front());
    EXPECT_TRUE(waitUntil([this] { return dispatchedCommands.size() == 1; }));
    EXPECT_EQ(dispatchedCommands.front(), NowPlayingCommand::of(Kind::pause));
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, aBridgedPauseShowsAtOnceAndTheApplicationIsAskedShortlyAfter)
{
    play("A");
    scheduler.advance(2);
    service->send(NowPlayingCommand::of(Kind::pause));
    deliver();
    ASSERT_TRUE(received.back());
    EXPECT_EQ(received.back()->playbackRate, 0);
    // Position 10 plus 2 s of playing gives 12, where the pause freezes it.
    EXPECT_NEAR(received.back()->elapsedTime, 12, 1e-9);
    // The stream still says it plays: the paused state of the same track wins.
    play("A");
    EXPECT_EQ(received.back()->playbackRate, 0);
    EXPECT_TRUE(bridge.stateReadings.empty());
    // Only now is the application asked for its own state. Its answer outranks the assumed pause:
    // it plays at 30, so the rate returns to 1 although a pause was sent.
    scheduler.advance(MediaRemoteNowPlayingService::commandRefreshDelay);
    ASSERT_EQ(bridge.stateReadings.size(), 1u);
    bridge.stateReadings.front()(reading("A", true, 30));
    deliver();
    EXPECT_EQ(received.back()->playbackRate, 1);
    EXPECT_EQ(received.back()->elapsedTime, 30);
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, aBridgedSeekMovesAtOnceAndIsCheckedAfterItsDelay)
{
    play("A");
    service->send(NowPlayingCommand::seek(42));
    deliver();
    // The new position shows before any word from the application.
    EXPECT_EQ(received.back()->elapsedTime, 42);
    EXPECT_GE(received.back()->playbackRate, 1);
    scheduler.advance(0.5);
    EXPECT_TRUE(bridge.stateReadings.empty());
    // Together with the 0.5 s above this reaches the delay exactly, so the reading must have been
    // asked for by now, but not within the first half second.
    scheduler.advance(MediaRemoteNowPlayingService::seekRefreshDelay - 0.5);
    EXPECT_EQ(bridge.stateReadings.size(), 1u);
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, aBridgedFavouriteShowsAtOnceAndIsReadAgainFourTimesForTheSameTrack)
{
    play("A", "com.github.th-ch.youtube-music");
    ASSERT_TRUE(received.back()->supportsFavorite);
    service->send(NowPlayingCommand::setFavorite(true));
    deliver();
    EXPECT_EQ(received.back()->isFavorite, true);
    // The first re-read has been asked for by 0.6 s. Its false replaces the assumed true, since
    // the application's own answer counts for more than the command sent.
    scheduler.advance(0.6);
    ASSERT_EQ(bridge.favoriteReadings.size(), 1u);
    bridge.favoriteReadings[0](false);
    deliver();
    EXPECT_EQ(received.back()->isFavorite, false);
    // A re-read that answers after the track changed is dropped.
    play("B", "com.github.th-ch.youtube-music");
    // Brings the clock to 3 s after the command, by when the second re-read is due.
    scheduler.advance(3 - 0.6);
    ASSERT_EQ(bridge.favoriteReadings.size(), 2u);
    bridge.favoriteReadings[1](true);
    deliver();
    EXPECT_EQ(received.back()->title, u"B");
    EXPECT_NE(received.back()->isFavorite, true);
    // At 12 s all four have been asked for: the change of track stops the use of a late answer,
    // not the asking.
    scheduler.advance(9);
    EXPECT_EQ(bridge.favoriteReadings.size(), 4u);
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, detailPollingAsksAfterASecondThenEveryPollInterval)
{
    play("A");
    // Clears readings that the new track itself may have caused, so the counts below start from
    // zero.
    bridge.stateReadings.clear();
    service->setDetailPollingEnabled(true);
    // Switching on asks once for a track not asked for yet.
    EXPECT_EQ(bridge.stateReadings.size(), 1u);
    scheduler.advance(MediaRemoteNowPlayingService::firstPollDelay);
    EXPECT_EQ(bridge.stateReadings.size(), 2u);
    // Moving the clock by exactly one interval must add exactly one reading, which shows that the
    // first poll is followed by another.
    scheduler.advance(MediaRemoteNowPlayingService::pollInterval);
    EXPECT_EQ(bridge.stateReadings.size(), 3u);
    service->setDetailPollingEnabled(false);
    scheduler.advance(10);
    EXPECT_EQ(bridge.stateReadings.size(), 3u);
    // A reading cancelled by the switch is dropped.
    const size_t before = received.size();
    bridge.stateReadings.back()(reading("A", false, 99));
    deliver();
    EXPECT_EQ(received.size(), before);
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, anotherApplicationsTrackStopsThePolling)
{
    play("A");
    service->setDetailPollingEnabled(true);
    play("Video", "mpv");
    // Counted after the other application's track arrived, so only polls that still go on would
    // raise it.
    const size_t before = bridge.stateReadings.size();
    scheduler.advance(10);
    EXPECT_EQ(bridge.stateReadings.size(), before);
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, anAnnouncementReadsTheStateWithoutDetailPolling)
{
    play("A");
    bridge.stateReadings.clear();
    announcements.announce(u"com.spotify.client"_s);
    ASSERT_EQ(bridge.stateReadings.size(), 1u);
    // A reading of another track is kept but not merged.
    const size_t before = received.size();
    bridge.stateReadings.front()(reading("Other", false, 5));
    deliver();
    EXPECT_EQ(received.size(), before);
}

TEST_F(MediaRemoteNowPlayingServiceBridgeTest, readingsAfterAStopAreDropped)
{
    play("A");
    announcements.announce(u"com.spotify.client"_s);
    ASSERT_FALSE(bridge.stateReadings.empty());
    service->stopMonitoring();
    // Monitoring runs again when the old answer arrives, so it is dropped for belonging to the
    // earlier run, not because the service is idle. The reading says paused at 5 s, so merging it
    // would show as a new snapshot.
    service->startMonitoring();
    const size_t before = received.size();
    bridge.stateReadings.back()(reading("A", false, 5));
    deliver();
    EXPECT_EQ(received.size(), before);
}

} // namespace
} // namespace larkspire
