/*
 * Runs the lyrics providers against a local HTTP server and judges them by their answers and by
 * the requests the server recorded. A lookup ends in one of three ways: lyrics, no lyrics, or
 * failed. Hits and misses of the LRCLIB provider are kept, so a second lookup sends nothing, while
 * after a failure the server is asked again. Paths without a set answer give 404, which the tests
 * use as a miss.
 */
#include "Features/NowPlaying/CompositeLyricsProvider.h"
#include "Features/NowPlaying/LRCLIBLyricsProvider.h"
#include "Features/NowPlaying/LyricsLookupKey.h"
#include "Features/NowPlaying/OvhLyricsProvider.h"

#include "FixtureHttpServer.h"
#include "NowPlayingTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using testing::FixtureHttpServer;
using testing::waitUntil;

NowPlayingSnapshot song(const char* artist = "Nova", const char* title = "Blue")
{
    NowPlayingSnapshot snapshot;
    snapshot.title = QString::fromUtf8(title);
    snapshot.artist = QString::fromUtf8(artist);
    snapshot.album = QStringLiteral("Sky");
    snapshot.duration = 200;
    return snapshot;
}

class LyricsProvidersTest : public ::testing::Test {
protected:
    // Turns the provider's callback into a return value by waiting until it has run. The result is
    // empty if no answer came in time, which is also recorded as a test failure.
    std::optional<LyricsProviding::Answer> ask(LyricsProviding& provider, const NowPlayingSnapshot& snapshot = song())
    {
        std::optional<LyricsProviding::Answer> result;
        provider.lyrics(snapshot, [&result](const LyricsProviding::Answer& answer) { result = answer; });
        if (!waitUntil([&] { return result.has_value(); })) {
            ADD_FAILURE() << "no answer";
        }
        return result;
    }

    // Members are built in this order, and the providers take the server's address and the client,
    // so both must come before them.
    FixtureHttpServer server;
    LyricsHttpClient client {QStringLiteral("Larkspire/1.0 (test)")};
    LRCLIBLyricsProvider lrclib {server.address(), client};
    OvhLyricsProvider ovh {server.address(), client};
};

TEST_F(LyricsProvidersTest, anExactHitIsSyncedAndKeptSoTheNextLookupSendsNothing)
{
    server.answer(u"/api/get"_s, {200, R"({"id":1,"trackName":"Blue","syncedLyrics":"[00:01.00]One\n[00:02.00]Two"})"});
    const auto answer = ask(lrclib);
    ASSERT_TRUE(answer && answer->lyrics);
    EXPECT_TRUE(answer->lyrics->isSynced);
    EXPECT_EQ(answer->lyrics->lines.size(), 2);
    EXPECT_EQ(server.targets().size(), 1);
    EXPECT_TRUE(server.targets().first().contains(u"track_name=Blue&artist_name=Nova&album_name=Sky&duration=200"));
    ask(lrclib);
    EXPECT_EQ(server.targets().size(), 1);
}

TEST_F(LyricsProvidersTest, anExactMissSearchesAndTakesTheBestScoredCandidate)
{
    server.answer(u"/api/search"_s, {200, R"([{"trackName":"Other","artistName":"Nova","plainLyrics":"no"},
        {"trackName":"Blue","artistName":"Nova","duration":200.4,"plainLyrics":"yes\n\nyes again"}])"});
    const auto answer = ask(lrclib);
    ASSERT_TRUE(answer && answer->lyrics);
    EXPECT_FALSE(answer->lyrics->isSynced);
    EXPECT_EQ(answer->lyrics->lines.first().text, u"yes");
    EXPECT_EQ(answer->lyrics->lines.size(), 2);
    // One exact lookup, answered 404, and one search: a usable candidate in the first search makes
    // further ones unnecessary.
    EXPECT_EQ(server.targets().size(), 2);
}

TEST_F(LyricsProvidersTest, threeEmptySearchesAreKeptAsMissing)
{
    server.answer(u"/api/search"_s, {200, "[]"});
    const auto answer = ask(lrclib);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->lyrics);
    EXPECT_FALSE(answer->failed);
    // The exact lookup plus three searches, the last of them by free text.
    EXPECT_EQ(server.targets().size(), 4);
    EXPECT_TRUE(server.targets().last().contains(u"q=Nova%20Blue"));
    ask(lrclib);
    EXPECT_EQ(server.targets().size(), 4);
}

struct FailureCase {
    const char* name;
    int status;
    QByteArray body;
};

class LyricsProviderFailures : public LyricsProvidersTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(LyricsProviderFailures, failWithoutASearchAndAreNotKept)
{
    server.answer(u"/api/get"_s, {GetParam().status, GetParam().body});
    const auto answer = ask(lrclib);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->failed);
    // Only the exact lookup went out: a failure, unlike a 404, does not lead to a search. The
    // second lookup below must reach the server again, since a failure says nothing about whether
    // lyrics exist.
    EXPECT_EQ(server.targets().size(), 1);
    ask(lrclib);
    EXPECT_EQ(server.targets().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, LyricsProviderFailures,
    ::testing::Values(FailureCase {"serverError", 500, "{}"}, FailureCase {"html", 200, "<html><body>hi</body></html>"},
        FailureCase {"durationAsText", 200, R"({"duration":"200","plainLyrics":"x"})"},
        FailureCase {"hugeBody", 200, QByteArray(3 * 1024 * 1024, ' ')}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LyricsProvidersTest, plainLyricsEncodeEachNameAsOneSegmentAndTreatRefusalsAsNone)
{
    // The slash inside the artist's name must be sent as %2F, or it would split the name into two
    // path segments.
    server.answer(u"/v1/AC%2FDC/Blue"_s, {200, R"({"lyrics":" first\n\nsecond "})"});
    const auto answer = ask(ovh, song("AC/DC"));
    ASSERT_TRUE(answer && answer->lyrics);
    EXPECT_EQ(answer->lyrics->lines.size(), 2);
    const auto missing = ask(ovh, song("Nova"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->lyrics);
    EXPECT_FALSE(missing->failed);
    // A segment of two dots would mean the parent path, so no address is made.
    EXPECT_FALSE(ovh.makeURL(song("..")));
}

TEST_F(LyricsProvidersTest, theCompositeFallsBackToPlainLyricsAfterAFailure)
{
    server.answer(u"/api/get"_s, {500, "{}"});
    server.answer(u"/v1/Nova/Blue"_s, {200, R"({"lyrics":"plain"})"});
    CompositeLyricsProvider composite({&lrclib, &ovh});
    const auto answer = ask(composite);
    ASSERT_TRUE(answer && answer->lyrics);
    EXPECT_EQ(answer->lyrics->lines.first().text, u"plain");
    server.answer(u"/v1/Nova/Blue"_s, {404, "{}"});
    // A new provider, so that nothing kept from the lookup above can answer in place of the 404.
    OvhLyricsProvider fresh(server.address(), client);
    CompositeLyricsProvider failing({&lrclib, &fresh});
    // One provider failed and the other found nothing; the whole counts as failed, not as missing.
    EXPECT_TRUE(ask(failing)->failed);
}

TEST_F(LyricsProvidersTest, aServerDrippingItsAnswerIsCutOffAtTheRequestsTimeLimit)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(LyricsHttpClient::standardTimeLimit, 45s);
    // A byte every 100 ms never lets the transfer time-out fire; the whole answer would take minutes.
    const QByteArray endless(5000, ' ');
    server.answer(u"/api/get"_s, {200, endless, 100});
    server.answer(u"/v1/Nova/Blue"_s, {200, endless, 100});
    // The full body would take 5000 * 100 ms = 500 s. With a limit of 1.5 s, the 8 s allowed below
    // leave room for a slow machine and still prove the cut.
    LyricsHttpClient limited(QStringLiteral("Larkspire/1.0 (test)"), 1500ms);
    LRCLIBLyricsProvider limitedLrclib(server.address(), limited);
    OvhLyricsProvider limitedOvh(server.address(), limited);
    for (LyricsProviding* provider : std::initializer_list<LyricsProviding*> {&limitedLrclib, &limitedOvh}) {
        QElapsedTimer clock;
        clock.start();
        const auto answer = ask(*provider);
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->failed);
        EXPECT_FALSE(answer->lyrics);
        EXPECT_LT(clock.elapsed(), 8000);
    }
    EXPECT_EQ(server.targets().size(), 2);
}

TEST(LyricsHttpClient, onlyHttpsOrTheLoopbackInterface)
{
    EXPECT_TRUE(LyricsHttpClient::isAllowedAddress(QUrl(u"https://lrclib.net/api/get"_s)));
    // Plain http passes for the loopback address, which the server of these tests needs, but not
    // for a public host.
    EXPECT_TRUE(LyricsHttpClient::isAllowedAddress(QUrl(u"http://127.0.0.1:8080/x"_s)));
    EXPECT_FALSE(LyricsHttpClient::isAllowedAddress(QUrl(u"http://lrclib.net/api/get"_s)));
    EXPECT_FALSE(LyricsHttpClient::isAllowedAddress(QUrl(u"file:///etc/passwd"_s)));
}

} // namespace
} // namespace larkspire
