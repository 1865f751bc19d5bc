// The YouTube Music client's local interface, played by a fixture server.

#include "Features/NowPlaying/YouTubeMusicRemoteClient.h"

#include "FixtureHttpServer.h"
#include "NowPlayingTestSupport.h"

#include "Foundation/ManualScheduler.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using testing::FixtureHttpServer;
using testing::waitUntil;

// The constructor gives every route a successful answer, and a test replaces single ones by
// calling answer() again for the same path. Each test has its own server and client, so no token
// carries over from one test to the next.
class YouTubeMusicRemoteClientTest : public ::testing::Test {
protected:
    YouTubeMusicRemoteClientTest()
    {
        server.answer(u"/auth/larkspire"_s, {200, R"({"accessToken":"secret-1"})"});
        server.answer(u"/api/v1/song"_s,
            {200,
                R"({"isPaused":false,"title":"Song","artist":"Band","elapsedSeconds":12.5,"songDuration":200,)"
                R"("repeatMode":2})"});
        server.answer(u"/api/v1/like-state"_s, {200, R"({"state":"like"})"});
        server.answer(u"/api/v1/like"_s, {204, {}});
        server.answer(u"/api/v1/play"_s, {204, {}});
        server.answer(u"/api/v1/seek-to"_s, {204, {}});
    }

    // Turns the callback into a return value by waiting until it has run. An empty result can mean
    // that the client answered with nothing or that no answer came, so the wait has an expectation
    // of its own.
    std::optional<NowPlayingApplicationPlaybackState> readState()
    {
        bool answered = false;
        std::optional<NowPlayingApplicationPlaybackState> result;
        client.playbackState([&](const std::optional<NowPlayingApplicationPlaybackState>& state) {
            result = state;
            answered = true;
        });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return result;
    }
    std::optional<bool> readFavorite()
    {
        bool answered = false;
        std::optional<bool> result;
        client.favoriteState([&](std::optional<bool> favorite) {
            result = favorite;
            answered = true;
        });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return result;
    }
    // Gives the requests in the order they arrived, as method and target, so an index here is also
    // an index into server.requests().
    QStringList paths() const
    {
        QStringList paths;
        for (const FixtureHttpServer::Request& request : server.requests()) {
            paths.append(QString::fromLatin1(request.method) + u' ' + request.target);
        }
        return paths;
    }

    FixtureHttpServer server;
    ManualScheduler scheduler;
    // Declared after the server and the scheduler because it is built from both.
    YouTubeMusicRemoteClient client {scheduler, server.address()};
};

TEST_F(YouTubeMusicRemoteClientTest, authenticatesOnceAndSendsTheTokenWithEveryCall)
{
    // No test step authenticates explicitly: the first call makes the client fetch its token,
    // which is why the POST leads the list of paths below.
    const std::optional<NowPlayingApplicationPlaybackState> state = readState();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->isPlaying);
    EXPECT_EQ(state->title, u"Song"_s);
    EXPECT_EQ(state->elapsedTime, 12.5);
    EXPECT_EQ(state->repeatMode, NowPlayingRepeatMode::one);
    // The reply has neither a shuffle state nor an album; their absence does not make the read
    // fail.
    EXPECT_FALSE(state->isShuffled);
    EXPECT_FALSE(state->album);
    EXPECT_EQ(state->bundleIdentifier, NowPlayingApplications::youtubeMusic);
    EXPECT_EQ(readFavorite(), true);
    EXPECT_EQ(paths(), (QStringList {u"POST /auth/larkspire"_s, u"GET /api/v1/song"_s, u"GET /api/v1/like-state"_s}));
    // Request 0 is the authentication itself, so 1 and 2 are the two calls that have to carry its
    // token.
    EXPECT_EQ(server.requests().at(1).authorization, "Bearer secret-1");
    EXPECT_EQ(server.requests().at(2).authorization, "Bearer secret-1");
}

TEST_F(YouTubeMusicRemoteClientTest, twoCallsTogetherShareOneAuthentication)
{
    int answers = 0;
    // Both calls start before any reply can be handled, so the second finds no token yet. It has
    // to wait for the authentication already under way instead of posting another.
    client.playbackState([&](const auto&) { ++answers; });
    client.favoriteState([&](std::optional<bool>) { ++answers; });
    ASSERT_TRUE(waitUntil([&] { return answers == 2; }));
    EXPECT_EQ(paths().count(u"POST /auth/larkspire"_s), 1);
}

TEST_F(YouTubeMusicRemoteClientTest, aRefusedTokenIsForgottenAndAServerErrorKeepsIt)
{
    // The first read authenticates and its 401 drops the token. The second has to authenticate
    // again, and its 500 leaves the token in place, so the third reuses it: two authentications
    // for three reads.
    server.answer(u"/api/v1/song"_s, {401, {}});
    EXPECT_FALSE(readState());
    server.answer(u"/api/v1/song"_s, {500, {}});
    EXPECT_FALSE(readState());
    EXPECT_FALSE(readState());
    EXPECT_EQ(paths().count(u"POST /auth/larkspire"_s), 2);
}

struct SongCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the list.
    const char* name;
    QByteArray body;
    bool decodes;
};

class YouTubeMusicSongReplies : public ::testing::TestWithParam<SongCase> { };

// Calls the decoder directly, without server or token.
TEST_P(YouTubeMusicSongReplies, decodeOnlyWithTheirTypes)
{
    EXPECT_EQ(YouTubeMusicRemoteClient::decodePlayback(GetParam().body, 0).has_value(), GetParam().decodes);
}

// isPaused is the one field a reply must have. The others may be missing, but one with the wrong
// type rejects the whole reply instead of being ignored: repeatMode as "2" fails although 2
// decodes.
INSTANTIATE_TEST_SUITE_P(Replies, YouTubeMusicSongReplies,
    ::testing::Values(SongCase {"paused", R"({"isPaused":true})", true},
        SongCase {"withoutIsPaused", R"({"title":"x"})", false},
        SongCase {"repeatAsText", R"({"isPaused":false,"repeatMode":"2"})", false},
        SongCase {"titleAsNumber", R"({"isPaused":false,"title":3})", false}, SongCase {"html", "<html>", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(YouTubeMusicRemoteClientTest, aLikeIsSentOnlyWhenTheStateDiffers)
{
    bool done = false;
    // The server already reports "like", so there is nothing to change. The callback still comes,
    // which lets the test wait for the end before checking that nothing was posted.
    client.setFavorite(true, [&](YouTubeMusicRemoteClient::Error) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(paths().contains(u"POST /api/v1/like"_s));
    // From here the state cannot be read, and that counts as not liked: clearing the favorite
    // sends nothing, while setting it posts the like.
    server.answer(u"/api/v1/like-state"_s, {500, {}});
    done = false;
    client.setFavorite(false, [&](YouTubeMusicRemoteClient::Error) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(paths().contains(u"POST /api/v1/like"_s));
    done = false;
    client.setFavorite(true, [&](YouTubeMusicRemoteClient::Error) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(paths().contains(u"POST /api/v1/like"_s));
}

TEST_F(YouTubeMusicRemoteClientTest, aSeekBeforeTheStartSendsZeroAndNextSendsNothing)
{
    // Sent before the seek, so a request made for it would add to the count at the end. The two
    // expected requests are the authentication and the seek.
    client.send(NowPlayingCommand::of(NowPlayingCommand::Kind::nextTrack));
    client.send(NowPlayingCommand::seek(-3));
    ASSERT_TRUE(waitUntil([&] { return paths().contains(u"POST /api/v1/seek-to"_s); }));
    const QJsonObject body = QJsonDocument::fromJson(server.requests().last().body).object();
    // The fallback of -1 makes a missing "seconds" fail; with the usual fallback of 0 it would
    // pass as the clamped value.
    EXPECT_EQ(body.value(u"seconds"_s).toDouble(-1), 0);
    EXPECT_EQ(paths().size(), 2);
}

TEST(YouTubeMusicRemoteClientAddress, isTheLoopbackInterfacesPort26538)
{
    EXPECT_EQ(YouTubeMusicRemoteClient::defaultBaseURL(), QUrl(u"http://127.0.0.1:26538"_s));
}

} // namespace
} // namespace larkspire
