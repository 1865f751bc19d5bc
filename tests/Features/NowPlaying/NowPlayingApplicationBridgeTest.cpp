// The application bridge: which application a source names, what each takes,
// and Spotify's road over a real MPRIS player (mpv standing in under its own
// bus name).

#include "Features/NowPlaying/NowPlayingApplicationBridge.h"
#include "Features/NowPlaying/YouTubeMusicRemoteClient.h"

#include "NowPlayingTestSupport.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveNowPlayingAppleScriptRunner.h"
#include "Platform/InactivePlayerApplicationRemote.h"
#include "Platform/Linux/MprisPlayerApplicationRemote.h"
#include "Support/MprisTestPlayer.h"
#include "Support/PrivateSessionBus.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using Kind = NowPlayingCommand::Kind;
using testing::waitUntil;

// Records the calls made to a player instead of making them. A player that is not running refuses
// each command and records nothing, which lets a test tell "refused" from "sent".
class CountingRemote final : public PlayerApplicationRemote {
public:
    bool isRunning() const override { return running; }
    bool play() override { return record(u"play"_s); }
    bool pause() override { return record(u"pause"_s); }
    bool seek(double seconds) override { return record(u"seek %1"_s.arg(seconds)); }
    // Answers before it returns, so a test can look at the result right after asking.
    void read(ReadingHandler done) override { done(reading); }

    bool record(const QString& call)
    {
        if (running) {
            calls.append(call);
        }
        return running;
    }
    bool running = true;
    QStringList calls;
    std::optional<Reading> reading;
};

// An empty parent becomes no parent at all, not a parent with an empty identifier.
NowPlayingPlaybackSource source(const QString& bundle, const QString& parent = {})
{
    return {bundle, parent.isEmpty() ? std::nullopt : std::optional(parent), 42, std::nullopt, std::nullopt};
}

class NowPlayingApplicationBridgeTest : public ::testing::Test {
protected:
    ManualScheduler scheduler;
    InactiveNowPlayingAppleScriptRunner scripts;
    CountingRemote spotify;
    CountingRemote youtubePlayer;
    // Nothing listens there: the client's calls fail.
    YouTubeMusicRemoteClient youtube {scheduler, QUrl(u"http://127.0.0.1:9"_s)};
    // Declared last because it is built from the members above. The two remotes have the same
    // type, so swapping them would still compile: Spotify's comes first, then the YouTube Music
    // player's.
    NowPlayingApplicationBridge bridge {{scheduler, scripts, spotify, youtubePlayer, youtube}};
};

TEST_F(NowPlayingApplicationBridgeTest, withoutAKnownApplicationNothingIsTaken)
{
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::play), std::nullopt));
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::play), source(u"mpv"_s)));
    // Identifiers are compared with their case: the right letters in capitals are an unknown
    // application.
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::play), source(u"COM.SPOTIFY.CLIENT"_s)));
    // The outer optional tells whether the handler was called, the inner one is its answer.
    // Without the two levels, "answered with nothing" would look like "never answered".
    std::optional<std::optional<NowPlayingApplicationPlaybackState>> state;
    bridge.playbackState(source(u"mpv"_s), [&](const auto& answer) { state = answer; });
    ASSERT_TRUE(state);
    EXPECT_FALSE(*state);
    EXPECT_TRUE(spotify.calls.isEmpty());
}

TEST_F(NowPlayingApplicationBridgeTest, musicNeedsScriptingAndIsDeclined)
{
    // The identifier is a known one, but this fixture's script runner is inactive, so there is no
    // way to drive the application.
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::pause), source(u"com.apple.Music"_s)));
    std::optional<std::optional<bool>> favorite;
    bridge.favoriteState(
        source(u"helper"_s, u"com.apple.Music"_s), [&](std::optional<bool> answer) { favorite = answer; });
    ASSERT_TRUE(favorite);
    EXPECT_FALSE(*favorite);
}

TEST_F(NowPlayingApplicationBridgeTest, spotifyTakesPlayPauseAndSeekWhileItRuns)
{
    // Spaces around an identifier are ignored.
    EXPECT_TRUE(bridge.send(NowPlayingCommand::of(Kind::pause), source(u" com.spotify.client "_s)));
    EXPECT_TRUE(bridge.send(NowPlayingCommand::seek(42), source(u"com.spotify.client"_s)));
    // A player remote offers play, pause and seek only, so a favourite or a track change has
    // nothing to go to. The recorded calls show that neither left a trace.
    EXPECT_FALSE(bridge.send(NowPlayingCommand::setFavorite(true), source(u"com.spotify.client"_s)));
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::nextTrack), source(u"com.spotify.client"_s)));
    EXPECT_EQ(spotify.calls, (QStringList {u"pause"_s, u"seek 42"_s}));
    // The remote's own answer decides the result: once it stops running, the same application
    // takes nothing.
    spotify.running = false;
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::play), source(u"com.spotify.client"_s)));
}

TEST_F(NowPlayingApplicationBridgeTest, aSpotifyReadingBecomesItsPlaybackState)
{
    // The values go by position: playing, title, artist, album, elapsed time, duration, shuffled
    // and loop.
    spotify.reading = PlayerApplicationRemote::Reading {
        true, u"Song"_s, u"Band"_s, u"LP"_s, 12.0, 215.0, true, PlayerApplicationRemote::Loop::playlist};
    std::optional<NowPlayingApplicationPlaybackState> state;
    bridge.playbackState(source(u"com.spotify.client"_s), [&](const auto& answer) { state = answer; });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->bundleIdentifier, u"com.spotify.client");
    EXPECT_EQ(state->duration, 215.0);
    EXPECT_EQ(state->repeatMode, NowPlayingRepeatMode::all);
    // A length of 0 is treated as unknown and is not passed on as a duration. The loop changes
    // too: playlist gave "all", track gives "one".
    spotify.reading->duration = 0;
    spotify.reading->loop = PlayerApplicationRemote::Loop::track;
    bridge.playbackState(source(u"com.spotify.client"_s), [&](const auto& answer) { state = answer; });
    EXPECT_FALSE(state->duration);
    EXPECT_EQ(state->repeatMode, NowPlayingRepeatMode::one);
}

TEST_F(NowPlayingApplicationBridgeTest, youTubeMusicIsSentNothingWhileItIsClosed)
{
    // Whether the application is open is asked of the player remote, not of the network client.
    youtubePlayer.running = false;
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::play), source(u"com.github.th-ch.youtube-music"_s)));
    youtubePlayer.running = true;
    // True means the command was taken, not that it worked: nothing listens at the client's
    // address.
    EXPECT_TRUE(bridge.send(NowPlayingCommand::setFavorite(true), source(u"com.github.th-ch.youtube-music"_s)));
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::nextTrack), source(u"com.github.th-ch.youtube-music"_s)));
}

// A runner that scripts could run on, as on a desktop that has application scripting.
class RecordingRunner final : public NowPlayingAppleScriptRunner {
public:
    bool isAvailable() const override { return true; }
    void execute(const QString& source, Completion done) override
    {
        // Keeps the script text and completes at once with the reply the test has set.
        scripts.append(source);
        done({true, reply, {}});
    }
    QStringList scripts;
    QVariant reply;
};

TEST(NowPlayingApplicationBridgeMusic, withScriptingMusicIsDrivenByItsStatements)
{
    ManualScheduler scheduler;
    RecordingRunner runner;
    InactivePlayerApplicationRemote closed;
    YouTubeMusicRemoteClient youtube {scheduler, QUrl(u"http://127.0.0.1:9"_s)};
    // Both player remotes are closed, so whatever is taken here goes through the script runner.
    NowPlayingApplicationBridge bridge {{scheduler, runner, closed, closed, youtube}};
    // A position before the start is raised to 0.0. The statement is wrapped in a tell block with
    // its own try, so an error in the script is swallowed there.
    EXPECT_TRUE(bridge.send(NowPlayingCommand::seek(-5), source(u"com.apple.Music"_s)));
    EXPECT_EQ(runner.scripts.last(),
        u"tell application \"Music\"\n    try\n        set player position to 0.0\n    end try\nend tell"_s);
    // The bare statement without the wrapping; the fraction of a second is kept.
    EXPECT_EQ(NowPlayingApplicationBridge::appleMusicCommandBody(NowPlayingCommand::seek(93.25)),
        u"set player position to 93.25"_s);
    // The inner try sets "favorited" first and falls back to "loved" if that raises an error, so
    // either property will do.
    EXPECT_EQ(NowPlayingApplicationBridge::appleMusicCommandBody(NowPlayingCommand::setFavorite(true)),
        u"try\n    set favorited of current track to true\non error\n    set loved of current track to true\nend try"_s);
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::nextTrack), source(u"com.apple.Music"_s)));
    EXPECT_FALSE(bridge.send(NowPlayingCommand::of(Kind::play), source(u"com.apple.music"_s)));
    // The reply is read by position, in the same order as a player's reading. The last item, 3,
    // comes out as repeating all.
    runner.reply = QVariantList {true, u"Song"_s, u"Band"_s, u"LP"_s, 12.5, 200.0, false, 3};
    std::optional<NowPlayingApplicationPlaybackState> state;
    bridge.playbackState(source(u"com.apple.Music"_s), [&](const auto& answer) { state = answer; });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->repeatMode, NowPlayingRepeatMode::all);
    EXPECT_EQ(state->elapsedTime, 12.5);
    // A list that is too short gives no state at all, not a partly filled one. The handler assigns
    // what it is given, so the earlier state is overwritten.
    runner.reply = QVariantList {true, u"Song"_s};
    bridge.playbackState(source(u"com.apple.Music"_s), [&](const auto& answer) { state = answer; });
    EXPECT_FALSE(state);
}

class MprisPlayerApplicationRemoteTest : public ::testing::Test {
protected:
    // Each test gets a bus of its own, so players running in the session can neither be seen nor
    // be disturbed.
    testing::PrivateSessionBus bus;
};

TEST_F(MprisPlayerApplicationRemoteTest, drivesAndReadsARealPlayerAndNeverOneThatIsNotThere)
{
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), u"remote-test"_s);
    // Nothing on the private bus owns this name, which makes it the player that is not there.
    MprisPlayerApplicationRemote absent(connection, MprisPlayerApplicationRemote::spotifyBusName);
    testing::MprisTestPlayer player(bus.address(), {{u"Tone"_s, u"Test Artist"_s, u"Test Album"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    MprisPlayerApplicationRemote mpv(connection, u"org.mpris.MediaPlayer2.mpv"_s);
    // The player being on the bus is not enough: the remote has to learn of it as well, which
    // takes a turn of the event loop.
    ASSERT_TRUE(waitUntil([&] { return mpv.isRunning(); }));
    EXPECT_FALSE(absent.isRunning());
    EXPECT_FALSE(absent.pause());

    EXPECT_TRUE(mpv.pause());
    // The outcome is read through playerctl, so it does not depend on the remote under test. The
    // call itself returns before the player has acted.
    EXPECT_TRUE(waitUntil([&] { return player.playerctl({u"status"_s}) == u"Paused"; }));
    // A seek names the current track, which a player just started may not report yet, and the player ignores
    // it until the file is open: its length is known then.
    ASSERT_TRUE(waitUntil([&] {
        return !player.playerctl({u"metadata"_s, u"mpris:trackid"_s}).isEmpty()
            && !player.playerctl({u"metadata"_s, u"mpris:length"_s}).isEmpty();
    }));
    EXPECT_TRUE(mpv.seek(10.5));
    // The player was paused first, so the position stays where the seek put it and can be compared
    // closely.
    EXPECT_TRUE(waitUntil([&] { return std::abs(player.playerctl({u"position"_s}).toDouble() - 10.5) < 0.3; }));
    // The answer comes over the bus later on, so the outer optional marks its arrival and the
    // inner one whether there is a reading.
    std::optional<std::optional<PlayerApplicationRemote::Reading>> reading;
    mpv.read([&](const auto& answer) { reading = answer; });
    ASSERT_TRUE(waitUntil([&] { return reading.has_value(); }));
    ASSERT_TRUE(*reading);
    EXPECT_FALSE((*reading)->isPlaying);
    EXPECT_EQ((*reading)->title, u"Tone"_s);
    EXPECT_EQ((*reading)->artist, u"Test Artist"_s);
    // The test track lasts about 30 seconds. A missing value counts as 0 and fails the comparison
    // instead of throwing.
    EXPECT_NEAR((*reading)->duration.value_or(0), 30, 0.5);
    EXPECT_NEAR((*reading)->elapsedTime.value_or(0), 10.5, 0.3);
    EXPECT_TRUE(mpv.play());
    EXPECT_TRUE(waitUntil([&] { return player.playerctl({u"status"_s}) == u"Playing"; }));
    player.quit();
    // The remote has to notice that the name left the bus; only then are commands refused.
    EXPECT_TRUE(waitUntil([&] { return !mpv.isRunning(); }));
    EXPECT_FALSE(mpv.play());
}

TEST(MprisPlayerApplicationRemoteValues, fieldsOfTheWrongTypeAreLeftOut)
{
    // A field of the wrong type is dropped by itself and the rest is kept: the number as title,
    // the text as length and the text as shuffle are left out. Two artists are joined with a
    // comma. MPRIS counts in microseconds, so 2500000 becomes 2.5 seconds.
    const PlayerApplicationRemote::Reading reading = MprisPlayerApplicationRemote::readingFrom(
        {{u"Metadata"_s,
             QVariantMap {{u"xesam:title"_s, 5}, {u"xesam:artist"_s, QStringList {u"A"_s, u"B"_s}},
                 {u"mpris:length"_s, u"long"_s}}},
            {u"PlaybackStatus"_s, u"Playing"_s}, {u"Position"_s, qlonglong(2500000)}, {u"Shuffle"_s, u"yes"_s},
            {u"LoopStatus"_s, u"Track"_s}});
    EXPECT_FALSE(reading.title);
    EXPECT_EQ(reading.artist, u"A, B"_s);
    EXPECT_FALSE(reading.duration);
    EXPECT_EQ(reading.elapsedTime, 2.5);
    EXPECT_TRUE(reading.isPlaying);
    EXPECT_FALSE(reading.isShuffled);
    EXPECT_EQ(reading.loop, PlayerApplicationRemote::Loop::track);
}

} // namespace
} // namespace larkspire
