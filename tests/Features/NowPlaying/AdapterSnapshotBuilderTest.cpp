/*
 * Checks the way from one line of adapter JSON to the snapshot the player shows. Most tests go
 * through build(), which decodes the line and hands its payload to the snapshot builder, together
 * with the previous snapshot and the readings taken from applications where a test gives them. The
 * tests at the end check the snapshot type itself: equality, the running elapsed time and the
 * texts shown for blank fields.
 */
#include "Features/NowPlaying/AdapterSnapshotBuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// An undecodable line fails the test here, so it cannot pass for a line that rightly gives no
// snapshot. Callers that use the result with -> need JSON that yields one. The last argument is a
// fixed 100 to keep results repeatable.
std::optional<NowPlayingSnapshot> build(const char* json, const std::optional<NowPlayingSnapshot>& last = std::nullopt,
    const NowPlayingApplicationPlaybackStates& states = {})
{
    const auto message = AdapterStreamMessage::decode(QByteArray(json));
    if (!message) {
        ADD_FAILURE() << "undecodable: " << json;
        return std::nullopt;
    }
    return AdapterSnapshotBuilder::makeSnapshot(message->payload, last, states, 100);
}

// One known key of the wrong type refuses the whole line; a duration in micros must be a whole
// number. A null value is accepted, and so is a trailing carriage return, which the line framer
// leaves on. A line of another type decodes but is not data, while a line with no type counts as
// data.
TEST(AdapterStreamMessage, refusesLinesWithAKeyOfAnotherType)
{
    EXPECT_FALSE(AdapterStreamMessage::decode("{\"payload\":{\"playing\":\"yes\"}}"));
    EXPECT_FALSE(AdapterStreamMessage::decode("{\"payload\":{\"durationMicros\":1.5}}"));
    EXPECT_FALSE(AdapterStreamMessage::decode("{\"payload\":[]}"));
    EXPECT_FALSE(AdapterStreamMessage::decode("{\"type\":3}"));
    EXPECT_FALSE(AdapterStreamMessage::decode("<html>"));
    EXPECT_TRUE(AdapterStreamMessage::decode("{\"payload\":{\"title\":null}}\r"));
    EXPECT_FALSE(AdapterStreamMessage::decode("{\"type\":\"other\"}")->isData);
    EXPECT_TRUE(AdapterStreamMessage::decode("{}")->isData);
}

// The units show which key won: 100000000 micros are 100 seconds, so 200 can only come from
// "duration". Likewise 1500000 micros give 1.5, not the 3 of elapsedTimeNow.
TEST(AdapterSnapshotBuilder, timesPreferSecondsOverMicrosAndElapsedTimeOverElapsedTimeNow)
{
    EXPECT_EQ(build(R"({"payload":{"title":"A","duration":200,"durationMicros":100000000}})")->duration, 200);
    EXPECT_EQ(build(R"({"payload":{"title":"A","durationMicros":100000000}})")->duration, 100);
    EXPECT_EQ(build(R"({"payload":{"title":"A","elapsedTimeMicros":1500000,"elapsedTimeNow":3}})")->elapsedTime, 1.5);
}

// A rate of 1 does not count when playing is false, a missing flag reads as not playing, and
// playing without a rate means normal speed.
TEST(AdapterSnapshotBuilder, rateFollowsThePlayingFlag)
{
    EXPECT_EQ(build(R"({"payload":{"title":"A","playing":false,"playbackRate":1}})")->playbackRate, 0);
    EXPECT_EQ(build(R"({"payload":{"title":"A"}})")->playbackRate, 0);
    EXPECT_EQ(build(R"({"payload":{"title":"A","playing":true}})")->playbackRate, 1);
}

// Shuffle code 0 means on and 1 means off, the reverse of a boolean.
TEST(AdapterSnapshotBuilder, shuffleAndRepeatCodes)
{
    EXPECT_TRUE(build(R"({"payload":{"title":"A","shuffleMode":0}})")->isShuffled);
    EXPECT_FALSE(build(R"({"payload":{"title":"A","shuffleMode":1}})")->isShuffled);
    EXPECT_EQ(build(R"({"payload":{"title":"A","repeatMode":1}})")->repeatMode, NowPlayingRepeatMode::off);
    EXPECT_EQ(build(R"({"payload":{"title":"A","repeatMode":2}})")->repeatMode, NowPlayingRepeatMode::one);
    EXPECT_EQ(build(R"({"payload":{"title":"A","repeatMode":3}})")->repeatMode, NowPlayingRepeatMode::all);
    // Without codes in the payload, both modes come from the last snapshot. It is given no title
    // here, so this does not depend on the track being the same.
    NowPlayingSnapshot last;
    last.isShuffled = true;
    last.repeatMode = NowPlayingRepeatMode::all;
    const auto carried = build(R"({"payload":{"title":"A"}})", last);
    EXPECT_TRUE(carried->isShuffled);
    EXPECT_EQ(carried->repeatMode, NowPlayingRepeatMode::all);
}

// Texts of nothing but white space, empty artwork and a zero duration do not count as something to
// show, and neither does a message without a payload.
TEST(AdapterSnapshotBuilder, nothingVisibleGivesNoSnapshot)
{
    EXPECT_FALSE(build(R"({"payload":{"artworkData":""}})"));
    EXPECT_FALSE(build(R"({"payload":{"title":"  ","artist":"\n","album":" ","duration":0}})"));
    EXPECT_FALSE(build(R"({"type":"data"})"));
}

// The builder trims the title, and a process identifier of 0 without a bundle identifier makes no
// source.
TEST(AdapterSnapshotBuilder, sourceAndTexts)
{
    const auto noSource = build(R"({"payload":{"title":" Song ","processIdentifier":0}})");
    EXPECT_EQ(noSource->title, u"Song");
    EXPECT_FALSE(noSource->playbackSource);
    const auto spotify
        = build(R"({"payload":{"title":"A","bundleIdentifier":"com.spotify.client","processIdentifier":42}})");
    EXPECT_EQ(spotify->playbackSource->processIdentifier, 42);
    EXPECT_FALSE(spotify->supportsFavorite);
    EXPECT_TRUE(
        build(R"({"payload":{"title":"A","bundleIdentifier":"com.github.th-ch.youtube-music"}})")->supportsFavorite);
    // The \n is a JSON escape, so the artwork text holds a real line feed inside its base64; that
    // and the outer spaces must not change the decoded bytes.
    EXPECT_EQ(build(R"({"payload":{"title":"A","artworkData":" iVBO\nRw== "}})")->artworkData,
        QByteArray::fromBase64("iVBORw=="));
}

// The empty album in the first payload counts as given and matches the album the last snapshot
// never set. With the key missing the track is not certain to be the same, so the favourite
// becomes unknown rather than false.
TEST(AdapterSnapshotBuilder, favouriteCarriesOverOnlyForTheSameTrackWithEveryText)
{
    NowPlayingSnapshot last;
    last.title = QStringLiteral("A");
    last.artist = QStringLiteral("B");
    last.isFavorite = true;
    EXPECT_EQ(build(R"({"payload":{"title":"A","artist":"B","album":""}})", last)->isFavorite, true);
    EXPECT_EQ(build(R"({"payload":{"title":"A","artist":"B"}})", last)->isFavorite, std::nullopt);
}

// The reading applies when both the bundle identifier and the title match. It then overrides the
// payload: playing turns into rate 0, and the elapsed time is the reading's 42.
TEST(AdapterSnapshotBuilder, mergesAMatchingApplicationReadingUnlessPaused)
{
    NowPlayingApplicationPlaybackState state;
    state.bundleIdentifier = QStringLiteral("com.spotify.client");
    state.isPlaying = false;
    state.title = QStringLiteral("A");
    state.elapsedTime = 42;
    state.refreshedAt = 90;
    const NowPlayingApplicationPlaybackStates states {{state.bundleIdentifier, state}};
    const auto merged = build(
        R"({"payload":{"title":"A","bundleIdentifier":"com.spotify.client","playing":true}})", std::nullopt, states);
    EXPECT_EQ(merged->playbackRate, 0);
    EXPECT_EQ(merged->elapsedTime, 42);
    // A payload that says it is paused keeps its own elapsed time, 7 and not 42.
    const auto paused
        = build(R"({"payload":{"title":"A","bundleIdentifier":"com.spotify.client","playing":false,"elapsedTime":7}})",
            std::nullopt, states);
    EXPECT_EQ(paused->elapsedTime, 7);
    // Title B does not match the reading for A, so the payload's playing flag stands.
    const auto otherTrack = build(
        R"({"payload":{"title":"B","bundleIdentifier":"com.spotify.client","playing":true}})", std::nullopt, states);
    EXPECT_EQ(otherTrack->playbackRate, 1);
}

TEST(NowPlayingSnapshot, equalityIgnoresTheRefreshTimeAndExtrapolates)
{
    NowPlayingSnapshot a;
    a.title = QStringLiteral("A");
    a.elapsedTime = 30;
    a.playbackRate = 1;
    a.duration = 200;
    a.refreshedAt = 0;
    NowPlayingSnapshot b = a;
    b.refreshedAt = 5;
    EXPECT_EQ(a, b);
    // 30 seconds at refresh time 0 plus 10 at rate 1 give 40; with a duration of 35 the result
    // stops at 35.
    EXPECT_EQ(a.elapsedTimeAt(10), 40);
    a.duration = 35;
    EXPECT_EQ(a.elapsedTimeAt(10), 35);
    // A rate this close to zero counts as standing still: the result is exactly 30, not 30.005.
    a.playbackRate = 0.0005;
    EXPECT_EQ(a.elapsedTimeAt(10), 30);
    // Not a favourite differs from not known, which is what b starts with.
    EXPECT_NE(b.settingFavorite(false), b);
}

// White space decides only whether a text is blank. A text that is not blank is shown with its
// spaces, unlike the title that the builder trims.
TEST(NowPlayingSnapshot, blankTextsShowTheirStandInsAndOthersShowAsTheyStand)
{
    NowPlayingSnapshot snapshot;
    snapshot.title = QStringLiteral(" \n ");
    EXPECT_EQ(snapshot.displayTitle(), u"Unknown Track");
    EXPECT_EQ(snapshot.displayArtist(), u"Unknown Artist");
    snapshot.title = QStringLiteral("  Intro");
    snapshot.artist = QStringLiteral("Band ");
    EXPECT_EQ(snapshot.displayTitle(), u"  Intro");
    EXPECT_EQ(snapshot.displayArtist(), u"Band ");
}

TEST(NowPlayingSnapshot, aBlankTitleFallsBackToThePlayersName)
{
    const struct {
        const char* title;
        const char* artist;
        std::optional<QString> player;
        const char* shownTitle;
        const char* shownArtist;
    } cases[] = {
        {"  ", "", u"mpv Media Player"_s, "mpv Media Player", ""},
        {"", "Band", u"mpv Media Player"_s, "mpv Media Player", "Band"},
        {"Song", " ", u"mpv Media Player"_s, "Song", "Unknown Artist"},
        {" ", " ", u"  "_s, "Unknown Track", "Unknown Artist"},
        {" ", " ", std::nullopt, "Unknown Track", "Unknown Artist"},
    };
    for (const auto& item : cases) {
        NowPlayingSnapshot snapshot;
        snapshot.title = QString::fromLatin1(item.title);
        snapshot.artist = QString::fromLatin1(item.artist);
        snapshot.playbackSource = NowPlayingPlaybackSource {u"mpv"_s, std::nullopt, 7, std::nullopt, item.player};
        EXPECT_EQ(snapshot.displayTitle(), QLatin1StringView(item.shownTitle)) << item.title;
        EXPECT_EQ(snapshot.displayArtist(), QLatin1StringView(item.shownArtist)) << item.title;
    }
    // The two raw strings join into one JSON line. It has no title, so this checks that the
    // application name gets from the payload to the shown title.
    const auto built = build(R"({"payload":{"artist":"Band","bundleIdentifier":"mpv","processIdentifier":7,)"
                             R"("mprisBusName":"org.mpris.MediaPlayer2.mpv","applicationName":"mpv Media Player"}})");
    ASSERT_TRUE(built && built->playbackSource);
    EXPECT_EQ(built->playbackSource->applicationName, u"mpv Media Player"_s);
    EXPECT_EQ(built->playbackSource->playerBusName, u"org.mpris.MediaPlayer2.mpv"_s);
    EXPECT_EQ(built->displayTitle(), u"mpv Media Player");
}

} // namespace
} // namespace larkspire
