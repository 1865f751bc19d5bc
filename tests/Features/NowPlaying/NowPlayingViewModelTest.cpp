/*
 * Drives the now-playing view model from the outside: snapshots go in through a fake source, and
 * the tests read back its properties, its events and the commands it sends. In the fixture tests
 * time moves only when a test advances the manual scheduler, so grace periods and the artwork turn
 * are checked at exact moments. The fixture subscribes to events and starts monitoring before each
 * test body runs. The last test uses a real service and event loop instead, feeds it adapter
 * output with large covers, and measures how long the main thread is kept busy.
 */
#include "Features/NowPlaying/NowPlayingViewModel.h"
#include "Features/NowPlaying/LyricsLookupKey.h"
#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"
#include "Features/NowPlaying/MediaRemoteNowPlayingService.h"

#include "FakeSnapshotSource.h"
#include "NowPlayingTestSupport.h"

#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveMediaKeyPresser.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"

#include <QBuffer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using Kind = NowPlayingCommand::Kind;

// Stands in for the lyrics lookup: it notes each title asked for and keeps the completion until
// the test calls answer(). Only the latest completion is kept, so a test that needs an earlier one
// must move it out of pending before the next lookup replaces it.
class RecordingLyrics final : public LyricsProviding {
public:
    void lyrics(const NowPlayingSnapshot& snapshot, Completion done) override
    {
        asked.push_back(snapshot.title);
        pending = std::move(done);
    }
    void answer(const Answer& answer)
    {
        // The completion is taken out and pending cleared before the call, because the callback
        // may start another lookup; clearing afterwards would erase that new completion. A second
        // answer() without a new lookup does nothing.
        Completion done = std::move(pending);
        pending = {};
        if (done) {
            done(answer);
        }
    }
    std::vector<QString> asked;
    Completion pending;
};

// The current flag is worked out from the stored id at each call, so a caller sees a switch only
// by asking for the routes again. Any id is accepted, and one other than 1 or 2 would leave
// neither route marked as current.
class TwoRoutes final : public AudioOutputRouting {
public:
    QList<AudioOutputRoute> availableRoutes() override
    {
        return {{1, QStringLiteral("A"), 0, current == 1}, {2, QStringLiteral("B"), 0, current == 2}};
    }
    bool setCurrentRoute(quint32 id) override
    {
        current = id;
        return true;
    }
    quint32 current = 1;
};

class RecordingOpener final : public PlaybackSourceOpening {
public:
    void open(const NowPlayingPlaybackSource& source) override { opened.push_back(source); }
    std::vector<NowPlayingPlaybackSource> opened;
};

// Builds a playing track unless another rate is given. Tests lean on the fixed values: the 300 s
// duration bounds seeking, and the artist becomes part of the stored favourite, as in "A|Artist|".
// Favourite support is left at its default, which the test for locally kept favourites relies on.
NowPlayingSnapshot track(const char* title, double rate = 1, const char* bundle = "com.spotify.client")
{
    NowPlayingSnapshot snapshot;
    snapshot.title = QString::fromLatin1(title);
    snapshot.artist = QStringLiteral("Artist");
    snapshot.duration = 300;
    snapshot.playbackRate = rate;
    snapshot.playbackSource
        = NowPlayingPlaybackSource {QString::fromLatin1(bundle), std::nullopt, 7, std::nullopt, std::nullopt};
    return snapshot;
}

class NowPlayingViewModelTest : public ::testing::Test {
protected:
    NowPlayingViewModelTest()
    {
        // Subscribing comes before startMonitoring(), so events raised from the start on are
        // recorded. An empty optional carries no event and is skipped, which lets the tests
        // compare the whole list.
        events = viewModel.event.subscribe(nullptr, [this](const std::optional<NowPlayingEvent>& event) {
            if (event) {
                received.push_back(*event);
            }
        });
        viewModel.startMonitoring();
    }

    // Stamps the position with the scheduler's present time, so playback counted from it follows
    // the manual clock. It must be called anew after each advance, or the report would carry an
    // old time.
    NowPlayingSnapshot at(NowPlayingSnapshot snapshot, double elapsed)
    {
        snapshot.elapsedTime = elapsed;
        snapshot.refreshedAt = scheduler.now();
        return snapshot;
    }

    // The scheduler and the fakes are declared ahead of the view model, which is handed references
    // to them: they are built first and destroyed after it.
    ManualScheduler scheduler;
    testing::FakeSnapshotSource source;
    TwoRoutes routes;
    RecordingLyrics lyrics;
    RecordingOpener opener;
    testing::InMemoryUserDefaults defaults;
    NowPlayingViewModel viewModel {{.service = source,
        .detailPolling = &source,
        .audioOutputRouting = routes,
        .lyricsProvider = lyrics,
        .favoritesStore = defaults,
        .scheduler = scheduler,
        .sourceFilter = NowPlayingSourceFilter::any,
        .favoriteGracePeriod = 8.5,
        .playbackSourceOpener = opener}};
    std::vector<NowPlayingEvent> received;
    // Declared last and so destroyed first, while the list its callback writes to and the view
    // model still exist.
    Subscription events;
};

// The wait counts from the first empty report. A gap of 0.3 + 0.2 s keeps the session, while 0.3 +
// 0.25 s ends it, although only 0.25 s have passed since the second empty report; restarting the
// wait there would keep the session alive.
TEST_F(NowPlayingViewModelTest, aGapShorterThanTheGracePeriodKeepsTheSessionAndALongerOneEndsIt)
{
    source.report(track("A"));
    EXPECT_EQ(received, std::vector {NowPlayingEvent::started()});
    source.report(std::nullopt);
    scheduler.advance(0.3);
    source.report(std::nullopt);
    scheduler.advance(0.2);
    source.report(track("A"));
    scheduler.advance(1);
    EXPECT_EQ(received.size(), 1u);
    source.report(std::nullopt);
    scheduler.advance(0.3);
    source.report(std::nullopt);
    scheduler.advance(0.25);
    EXPECT_EQ(received.back(), NowPlayingEvent::stopped());
    EXPECT_FALSE(viewModel.hasActiveSession());
}

// With the filter on one player, a report from another neither replaces the track nor ends the
// session. Switching to a filter the current track does not match ends it at once, without any
// time passing.
TEST_F(NowPlayingViewModelTest, theFilterKeepsTheFollowedPlayersTrackAndAChangeOfFilterEndsTheSession)
{
    viewModel.updateSourceFilter(NowPlayingSourceFilter::spotify);
    source.report(track("Spotify song"));
    source.report(track("Other", 1, "mpv"));
    EXPECT_EQ(viewModel.presentedSnapshot().title, u"Spotify song");
    viewModel.updateSourceFilter(NowPlayingSourceFilter::appleMusic);
    EXPECT_FALSE(viewModel.hasActiveSession());
    EXPECT_EQ(received.back(), NowPlayingEvent::stopped());
}

// The turn starts with B, but its halfway point shows whatever is newest by then, so B is skipped
// and C appears. D arrives 0.425 s into the same turn and is shown without a second one: the angle
// stays at 180. Track changes raise no further started event.
TEST_F(NowPlayingViewModelTest, aTrackChangeTurnsTheArtworkOnceAndShowsTheNewTrackHalfWay)
{
    source.report(track("A"));
    source.report(track("B"));
    EXPECT_EQ(viewModel.artworkFlipAngle.value(), 180);
    EXPECT_EQ(viewModel.presentedSnapshot().title, u"A");
    source.report(track("C"));
    scheduler.advance(0.225);
    EXPECT_EQ(viewModel.presentedSnapshot().title, u"C");
    scheduler.advance(0.2);
    source.report(track("D"));
    scheduler.runUntilIdle();
    EXPECT_EQ(viewModel.presentedSnapshot().title, u"D");
    EXPECT_EQ(viewModel.artworkFlipAngle.value(), 180);
    EXPECT_EQ(received, std::vector {NowPlayingEvent::started()});
}

// The fake player goes on reporting a rate of 1 after the pause. At 0.3 s that report is overruled
// and the view model still counts as paused; at 1.3 s the player is believed again and playback
// shows as running.
TEST_F(NowPlayingViewModelTest, pauseShowsAtOnceAndCorrectsReportsForItsGracePeriod)
{
    source.report(at(track("A"), 42));
    viewModel.togglePlayPause();
    EXPECT_FALSE(viewModel.isPlaying());
    EXPECT_EQ(received.back(), NowPlayingEvent::playbackStateChanged(false));
    EXPECT_EQ(source.sent.back(), NowPlayingCommand::of(Kind::pause));
    scheduler.advance(0.3);
    source.report(at(track("A"), 42.3));
    EXPECT_FALSE(viewModel.isPlaying());
    scheduler.advance(1.0);
    source.report(at(track("A"), 43.3));
    EXPECT_TRUE(viewModel.isPlaying());
}

TEST_F(NowPlayingViewModelTest, seekMovesAtOnceAndHoldsTheTargetUntilThePlayerCatchesUp)
{
    source.report(at(track("A"), 10));
    viewModel.seek(100);
    EXPECT_EQ(source.sent.back(), NowPlayingCommand::seek(100));
    scheduler.advance(0.5);
    source.report(at(track("A"), 12));
    // The report of 12 s is from before the jump took effect, so the position counts on from the
    // target: 100 plus the 0.5 s played since the seek.
    EXPECT_DOUBLE_EQ(viewModel.elapsedTime(), 100.5);
    viewModel.seek(std::nan(""));
    // A target past the end is cut to the duration, so 500 goes out as 300.
    viewModel.seek(500);
    EXPECT_EQ(source.sent.back(), NowPlayingCommand::seek(300));
    // A duration of 0 gives no range to seek in, so the number of sent commands must not grow.
    NowPlayingSnapshot endless = track("A");
    endless.duration = 0;
    source.report(endless);
    const size_t sent = source.sent.size();
    viewModel.seek(5);
    EXPECT_EQ(source.sent.size(), sent);
}

TEST_F(NowPlayingViewModelTest, favouritesOfPlayersWithoutThemAreKeptLocallySorted)
{
    source.report(track("B"));
    viewModel.toggleFavorite();
    source.report(track("A"));
    // A new track is presented only after the artwork has begun to turn; waiting out the turn
    // makes the next toggle apply to A and not to B.
    scheduler.advance(NowPlayingViewModel::artworkFlipAnimationDuration);
    viewModel.toggleFavorite();
    EXPECT_TRUE(viewModel.isCurrentTrackFavorite.value());
    // B was added first, yet A leads the stored list, which shows that it is sorted and not kept
    // in order of adding.
    EXPECT_EQ(defaults.value(NowPlayingViewModel::favoritesKey).toStringList(),
        (QStringList {u"A|Artist|"_s, u"B|Artist|"_s}));
    viewModel.toggleFavorite();
    EXPECT_FALSE(viewModel.isCurrentTrackFavorite.value());
    EXPECT_TRUE(source.sent.empty());
}

// The fixture sets a favourite grace period of 8.5 s. The old value reported 2 s after the toggle
// is ignored, but the same report at 9 s wins and takes the favourite back.
TEST_F(NowPlayingViewModelTest, aPlayerFavouriteIsSentAndHeldAgainstOldReports)
{
    NowPlayingSnapshot song = track("A", 1, "com.github.th-ch.youtube-music");
    song.supportsFavorite = true;
    song.isFavorite = false;
    source.report(song);
    viewModel.toggleFavorite();
    EXPECT_EQ(source.sent.back(), NowPlayingCommand::setFavorite(true));
    scheduler.advance(2);
    source.report(song);
    EXPECT_TRUE(viewModel.isCurrentTrackFavorite.value());
    scheduler.advance(7);
    source.report(song);
    EXPECT_FALSE(viewModel.isCurrentTrackFavorite.value());
}

// The second field of an answer marks a failed lookup. The first failure leads to one more request
// after the retry delay; after the second, even 60 s bring none. Hiding and showing the lyrics
// again allows a fresh request for the same track.
TEST_F(NowPlayingViewModelTest, lyricsAreLookedUpOnlyWhileShownAndAFailureIsRetriedOncePerTrack)
{
    source.report(track("A"));
    EXPECT_TRUE(lyrics.asked.empty());
    viewModel.setLyricsPresentationActive(true);
    ASSERT_EQ(lyrics.asked.size(), 1u);
    EXPECT_EQ(viewModel.lyricsState.value().kind, NowPlayingLyricsState::Kind::loading);
    lyrics.answer({std::nullopt, true});
    EXPECT_EQ(viewModel.lyricsState.value().kind, NowPlayingLyricsState::Kind::failed);
    scheduler.advance(NowPlayingViewModel::lyricsRetryDelay);
    ASSERT_EQ(lyrics.asked.size(), 2u);
    lyrics.answer({std::nullopt, true});
    scheduler.advance(60);
    EXPECT_EQ(lyrics.asked.size(), 2u);
    viewModel.setLyricsPresentationActive(false);
    viewModel.setLyricsPresentationActive(true);
    ASSERT_EQ(lyrics.asked.size(), 3u);
    lyrics.answer({TrackLyrics {*LyricsLookupKey::of(track("A")), {{0, std::nullopt, u"la"_s}}, false}, false});
    EXPECT_EQ(viewModel.lyricsState.value().kind, NowPlayingLyricsState::Kind::loaded);
}

TEST_F(NowPlayingViewModelTest, aLookupOfAnEarlierTrackIsNeverPublished)
{
    viewModel.setLyricsPresentationActive(true);
    source.report(track("A"));
    // The lookup for B will overwrite pending, so A's completion is moved out first and can then
    // be called late, once B is presented.
    LyricsProviding::Completion first = std::move(lyrics.pending);
    source.report(track("B"));
    scheduler.advance(NowPlayingViewModel::artworkFlipAnimationDuration);
    first({TrackLyrics {u"old"_s, {{0, std::nullopt, u"x"_s}}, false}, false});
    EXPECT_EQ(viewModel.lyricsState.value().kind, NowPlayingLyricsState::Kind::loading);
    EXPECT_EQ(viewModel.lyricsState.value().trackKey, *LyricsLookupKey::of(track("B")));
}

// Views are told apart by their identifier: after "a" leaves, "b" still keeps polling on. Stopping
// the monitoring ends it even though "b" has not left.
TEST_F(NowPlayingViewModelTest, detailPollingRunsWhileMonitoringWithADetailedView)
{
    viewModel.setDetailedPresentationActive(true, u"a"_s);
    viewModel.setDetailedPresentationActive(true, u"b"_s);
    viewModel.setDetailedPresentationActive(false, u"a"_s);
    EXPECT_TRUE(source.detailPolling);
    viewModel.stopMonitoring();
    EXPECT_FALSE(source.detailPolling);
}

// The route passed in was listed while it was not yet current. The view model must ask the routing
// again after the switch to publish id 2 as the current output.
TEST_F(NowPlayingViewModelTest, theCurrentOutputIsWhatTheSystemReportsAfterASwitch)
{
    EXPECT_EQ(viewModel.currentAudioOutputRoute.value()->id, 1u);
    viewModel.selectAudioOutputRoute(viewModel.audioOutputRoutes.value().at(1));
    EXPECT_EQ(viewModel.currentAudioOutputRoute.value()->id, 2u);
}

TEST_F(NowPlayingViewModelTest, theSourceButtonOpensThePlayingApplicationOnlyDuringASession)
{
    viewModel.openPlaybackSource();
    EXPECT_TRUE(opener.opened.empty());
    source.report(track("A"));
    viewModel.openPlaybackSource();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].bundleIdentifier, u"com.spotify.client");
}

// A report arriving after the stop must not open a new session, and the source is stopped exactly
// once.
TEST_F(NowPlayingViewModelTest, stopEndsTheSessionAndDropsLateReports)
{
    source.report(track("A"));
    viewModel.stopMonitoring();
    EXPECT_EQ(received.back(), NowPlayingEvent::stopped());
    source.report(track("A"));
    EXPECT_FALSE(viewModel.hasActiveSession());
    EXPECT_EQ(source.stops, 1);
}

// The bindings are evaluated by the QML engine itself, so a property that is missing or not
// readable from QML shows up here, though the C++ tests would pass.
TEST_F(NowPlayingViewModelTest, theViewsReadThePresentedTrackTypedFromQml)
{
    NowPlayingSnapshot song = at(track("Song"), 42);
    song.isFavorite = true;
    source.report(song);
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Larkspire.Features.NowPlaying
QtObject {
    required property NowPlayingViewModel viewModel
    readonly property string title: viewModel.snapshot.title
    readonly property bool playing: viewModel.snapshot.isPlaying
    readonly property string bundle: viewModel.snapshot.bundleIdentifier
    readonly property bool favorite: viewModel.isCurrentTrackFavorite
    readonly property string lyrics: viewModel.lyricsState.kind
    readonly property int routes: viewModel.audioOutputRoutes.length
    readonly property string output: viewModel.currentAudioOutputRoute.name
    readonly property real tint: viewModel.artworkPalette.equalizerBaseColor.a
}
)",
        QUrl(QStringLiteral("qrc:/tests/NowPlayingProbe.qml")));
    // The view model is a required property, so it has to be supplied at creation; without it the
    // component yields no object and the assertion prints the reason.
    std::unique_ptr<QObject> probe(component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&viewModel))}}));
    ASSERT_NE(probe, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(probe->property("title").toString(), u"Song");
    EXPECT_TRUE(probe->property("playing").toBool());
    EXPECT_EQ(probe->property("bundle").toString(), u"com.spotify.client");
    EXPECT_TRUE(probe->property("favorite").toBool());
    EXPECT_EQ(probe->property("lyrics").toString(), u"idle");
    EXPECT_EQ(probe->property("routes").toInt(), 2);
    EXPECT_EQ(probe->property("output").toString(), u"A");
    EXPECT_NEAR(probe->property("tint").toDouble(), 0.36, 0.01);
    // No property of the probe is set by hand here: the new title has to reach it through change
    // notifications once the turn has run.
    source.report(at(track("Next"), 0));
    scheduler.runUntilIdle();
    scheduler.advance(1);
    EXPECT_EQ(probe->property("title").toString(), u"Next");
}

// Noise, so that neither JPEG nor PNG makes it small.
QByteArray noiseImage(int side, const char* format)
{
    QImage image(side, side, QImage::Format_RGB888);
    // A fixed seed gives the same picture on each run. It must not be 0, since the shifts and
    // exclusive ors below would then produce nothing but zeros.
    quint32 state = 2463534242u;
    for (int y = 0; y < side; ++y) {
        uchar* line = image.scanLine(y);
        // Walks over bytes, not pixels. In RGB888 every third byte is red, which lands in 160 to
        // 255, while green and blue stay within 0 to 127.
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Reddish, so the palette is the artwork's own.
            line[x] = x % 3 == 0 ? uchar(160 + state % 96) : uchar(state % 128);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// The processor time the calling thread has used.
qint64 mainThreadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // The seconds are widened before the multiplication, so it is done in 64 bits: 2 s and 5 ns
    // give 2000000005.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The adapter's line for a track with `cover`, in the pieces a pipe hands over.
QList<QByteArray> adapterLineChunks(const QByteArray& title, const QByteArray& cover)
{
    // The title goes into the JSON unescaped, so it must hold no quotes or backslashes; Base64
    // contains neither. The closing newline marks the end of the adapter's line.
    const QByteArray line = R"({"type":"data","payload":{"title":")" + title
        + R"(","artist":"Band","playing":true,"durationMicros":200000000,"mprisBusName":"org.mpris.MediaPlayer2.mpv",)"
          R"("artworkData":")"
        + cover.toBase64() + "\"}}\n";
    QList<QByteArray> chunks;
    // Cuts the line into pieces of 64 KiB, the last one usually shorter. A cover above 10 MiB
    // grows by a third in Base64 and so takes more than 213 pieces.
    for (qsizetype offset = 0; offset < line.size(); offset += 64 * 1024) {
        chunks.append(line.mid(offset, 64 * 1024));
    }
    return chunks;
}

TEST(NowPlayingLargeArtwork, isReadDecodedAndShownWhileTheMainThreadKeepsItsFrames)
{
    EventLoopScheduler scheduler;
    InactiveMediaKeyPresser keys;
    // Both resolvers return nothing, so the test itself plays the adapter and hands its output to
    // consumeOutput().
    MediaRemoteNowPlayingService service(
        scheduler, [] { return std::nullopt; },
        std::make_unique<MediaRemoteCommandDispatcher>(scheduler, [] { return std::nullopt; }, keys));
    TwoRoutes routes;
    RecordingLyrics lyrics;
    RecordingOpener opener;
    testing::InMemoryUserDefaults defaults;
    NowPlayingViewModel viewModel({.service = service,
        .detailPolling = &service,
        .audioOutputRouting = routes,
        .lyricsProvider = lyrics,
        .favoritesStore = defaults,
        .scheduler = scheduler,
        .playbackSourceOpener = opener});
    viewModel.startMonitoring();
    const struct {
        const char* title;
        QByteArray cover;
    } covers[] = {
        {"Photo", noiseImage(3000, "JPEG")},
        {"Poster", noiseImage(1880, "PNG")},
    };
    // Guards the test's own premise. The poster's pixels take 1880 x 1880 x 3 = 10603200 bytes,
    // only just above the 10485760 asked for, so a smaller side or stronger compression could fail
    // here.
    ASSERT_GT(covers[1].cover.size(), 10 * 1024 * 1024);
    for (const auto& item : covers) {
        SCOPED_TRACE(item.title);
        const QList<QByteArray> chunks = adapterLineChunks(item.title, item.cover);
        // A frame's worth of work on the main thread in one go would show as a
        // late tick. The main thread's own time between two ticks is counted,
        // so that other programs taking the processor do not count against it.
        qint64 last = mainThreadNanoseconds();
        qint64 worstBusy = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = mainThreadNanoseconds();
            worstBusy = std::max(worstBusy, now - last);
            last = now;
        });
        ticks.start(2);
        // One piece a turn of the event loop, as the adapter's pipe delivers them.
        for (const QByteArray& chunk : chunks) {
            // The pieces are queued now and consumed only once waitUntil() runs the event loop.
            // Each callback holds its own copy of the piece, as the loop variable is gone by then.
            QTimer::singleShot(0, &service, [&service, chunk] { service.consumeOutput(chunk); });
        }
        // The title alone is not enough, since the decoded picture may follow later. The pauses
        // inside waitUntil() use no processor time and so do not count as work.
        ASSERT_TRUE(testing::waitUntil(
            [&] {
                return viewModel.presentedSnapshot().title == QLatin1StringView(item.title)
                    && !viewModel.artworkImage().isNull();
            },
            20000));
        ticks.stop();
        // The snapshot keeps the cover byte for byte as sent; only the displayed image is brought
        // to the display size.
        EXPECT_EQ(viewModel.presentedSnapshot().artworkData, item.cover);
        EXPECT_EQ(std::max(viewModel.artworkImage().width(), viewModel.artworkImage().height()),
            NowPlayingArtworkProcessor::displayPixels);
        EXPECT_NE(viewModel.artworkPalette.value(), NowPlayingArtworkPalette::fallback());
        // The limit is one frame at 60 Hz, about 16.7 ms: a longest stretch of 5000000 ns counts
        // as 5 ms and passes, 20000000 ns would not.
        EXPECT_LT(double(worstBusy) / 1e6, 1000.0 / 60) << "ms of main-thread work between two ticks of a 2 ms timer";
    }
}

} // namespace
} // namespace larkspire
