// The adapter against real players: mpv with its MPRIS plugin on a bus of the
// test's own.

#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"
#include "Features/NowPlaying/MediaRemoteNowPlayingService.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"
#include "Features/NowPlaying/WorkspacePlaybackSourceOpener.h"

#include "NowPlayingTestSupport.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveMediaKeyPresser.h"
#include "Platform/NowPlayingPlatformServices.h"
#include "Support/DeclaredPng.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/MprisTestPlayer.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"
#include "Support/VlcTestPlayer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>

#include <csignal>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using testing::waitUntil;
using Kind = NowPlayingCommand::Kind;

// Google Test builds a new fixture for each test, so each one gets its own bus, service and
// dispatcher. Tests start players on `bus`, then compare what `latest` holds with what the player
// itself answers through playerctl.
class NowPlayingMprisTest : public ::testing::Test {
protected:
    // The `bus` member exists before this body runs, so its address can go into the environment
    // before the service is built. A process that inherits this environment then connects to the
    // test's bus and not to the desktop session's.
    NowPlayingMprisTest()
    {
        previousBus_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        const MediaRemoteAdapterResources adapter = testing::builtAdapter();
        // The provider captures the resources by value, so the copies handed to the service and to
        // its dispatcher stay usable after this constructor's local is gone.
        const MediaRemoteAdapterResourcesProvider provider = [adapter] { return adapter; };
        service = std::make_unique<MediaRemoteNowPlayingService>(
            scheduler, provider, std::make_unique<MediaRemoteCommandDispatcher>(scheduler, provider, keys));
        service->setOnSnapshotChange([this](const std::optional<NowPlayingSnapshot>& snapshot) { latest = snapshot; });
    }
    // The service goes first, by hand. `latest` is declared after `service`, so member destruction
    // alone would end `latest` while the service could still call the lambda that writes to it.
    // The old bus address returns only once the service is gone.
    ~NowPlayingMprisTest() override
    {
        service.reset();
        qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus_);
    }

    // Looks at the last reported snapshot, so one that already fits ends the wait at once; tests
    // that run several rounds clear `latest` in between for that reason. The condition is not
    // called while `latest` is empty, and may therefore read the snapshot without checking.
    bool waitForSnapshot(const std::function<bool(const NowPlayingSnapshot&)>& condition, int milliseconds = 15000)
    {
        return waitUntil([&] { return latest && condition(*latest); }, milliseconds);
    }

    // VLC, when the tests run as root, runs as another user.
    testing::PrivateSessionBus bus {testing::PrivateSessionBus::Activation::desktop, testing::VlcTestPlayer::user()};
    QByteArray previousBus_;
    EventLoopScheduler scheduler;
    InactiveMediaKeyPresser keys;
    std::unique_ptr<MediaRemoteNowPlayingService> service;
    // The last value the service reported. It is empty before the first report and again when the
    // service reports that there is nothing to show.
    std::optional<NowPlayingSnapshot> latest;
};

TEST_F(NowPlayingMprisTest, theTaggedTrackShowsWithItsCoverAndItsPlayer)
{
    ASSERT_TRUE(bus.isRunning());
    testing::MprisTestPlayer player(bus.address(), {{u"Tone"_s, u"Test Artist"_s, u"Test Album"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    service->startMonitoring();
    // Waits for the cover and the album together, so that the checks below don't run against an
    // earlier snapshot that still lacks one of them.
    ASSERT_TRUE(waitForSnapshot(
        [](const NowPlayingSnapshot& s) { return s.artworkData.has_value() && s.album == u"Test Album"; }));
    EXPECT_EQ(latest->title, u"Tone");
    EXPECT_EQ(latest->artist, u"Test Artist");
    EXPECT_EQ(latest->album, u"Test Album");
    EXPECT_NEAR(latest->duration, 30, 0.5);
    EXPECT_TRUE(latest->isPlaying());
    EXPECT_EQ(latest->artworkData, player.cover());
    ASSERT_TRUE(latest->playbackSource);
    EXPECT_EQ(latest->playbackSource->bundleIdentifier, u"mpv"_s);
    EXPECT_EQ(latest->playbackSource->processIdentifier, player.processId());
    EXPECT_EQ(latest->playbackSource->playerBusName, u"org.mpris.MediaPlayer2.mpv"_s);
    // mpv's MPRIS Identity, which stands in for a blank title.
    EXPECT_EQ(latest->playbackSource->applicationName, u"mpv"_s);
}

// Each command is checked from both ends: playerctl asks the player whether it arrived, then the
// snapshot shows whether the player's change came back. A failure thus tells the sending path from
// the reporting path.
TEST_F(NowPlayingMprisTest, playPauseSeekAndNextReachThePlayer)
{
    testing::MprisTestPlayer player(
        bus.address(), {{u"First"_s, u"Artist"_s, u"Album"_s}, {u"Second"_s, u"Artist"_s, u"Album"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    service->startMonitoring();
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.title == u"First"; }));
    service->send(NowPlayingCommand::of(Kind::pause));
    ASSERT_TRUE(waitUntil([&] { return player.playerctl({u"status"_s}) == u"Paused"; }));
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return !s.isPlaying(); }));
    // The seek happens while paused, so the position stays at 12 and both half-second windows
    // (11.5 to 12.5) can be met whenever the poll gets there. A playing track would leave the
    // window after half a second.
    service->send(NowPlayingCommand::seek(12));
    ASSERT_TRUE(waitUntil([&] { return std::abs(player.playerctl({u"position"_s}).toDouble() - 12) < 0.5; }));
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return std::abs(s.elapsedTime - 12) < 0.5; }));
    service->send(NowPlayingCommand::of(Kind::play));
    ASSERT_TRUE(waitUntil([&] { return player.playerctl({u"status"_s}) == u"Playing"; }));
    service->send(NowPlayingCommand::of(Kind::nextTrack));
    ASSERT_TRUE(waitUntil([&] { return player.playerctl({u"metadata"_s, u"title"_s}) == u"Second"; }));
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.title == u"Second" && s.isPlaying(); }));
}

// At the turn of a track that starts over, mpv tells a position a little
// below zero: the track's start, from which the shown time goes on.
TEST_F(NowPlayingMprisTest, aTrackThatStartsOverIsShownFromItsStart)
{
    testing::MprisTestPlayer player(bus.address(), {{u"Again"_s, u"Artist"_s, u"Album"_s, 3}});
    ASSERT_TRUE(player.waitUntilOnBus());
    service->startMonitoring();
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.title == u"Again" && s.isPlaying(); }));
    // `startedOver` latches on the first reading below the one before it. Readings of 2.8 and then
    // 0.1 set it, and a later 0.7 ends the wait. The bounds 0.5 and 2 keep the comparison that
    // follows away from both ends of the 3 s track, where the two times could fall in different
    // turns.
    double last = 0;
    bool startedOver = false;
    const auto position = [&] { return player.playerctl({u"position"_s}).toDouble(); };
    ASSERT_TRUE(waitUntil(
        [&] {
            const double now = position();
            startedOver = startedOver || now < last;
            last = now;
            return startedOver && now > 0.5 && now < 2;
        },
        15000));
    // The snapshot's time is carried forward to the scheduler's present before it is compared,
    // since the snapshot holds the position as of its report. A shown 1.7 s against a played 1.2 s
    // still passes.
    ASSERT_TRUE(waitUntil([&] { return std::abs(latest->elapsedTimeAt(scheduler.now()) - position()) < 0.6; }, 5000))
        << "shown " << latest->elapsedTimeAt(scheduler.now()) << " s, played " << position() << " s";
}

// The players on the bus as playerctl lists them ("mpv", "mpv.instance<pid>").
QStringList listedPlayers(const QString& address)
{
    QProcess client;
    // Only the bus address differs from the test's own environment, so playerctl is still found
    // through the inherited PATH. If it fails to start or prints nothing, the list is empty and a
    // polling caller simply asks again.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address);
    client.setProcessEnvironment(environment);
    client.start(u"playerctl"_s, {u"-l"_s});
    client.waitForFinished(5000);
    return QString::fromUtf8(client.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// A second mpv takes "mpv.instance<pid>"; until that name is there, playerctl
// would reach the first one.
std::unique_ptr<testing::MprisTestPlayer> startPlayer(
    const QString& address, const QString& name, bool paused, bool isSecond)
{
    // The titles carry the player's name, as in "Shown One" and "Shown Two", so a title alone
    // tells which player answered. The second track gives a next-track command somewhere to go.
    auto player = std::make_unique<testing::MprisTestPlayer>(address,
        QList<testing::TestTrack> {{name + u" One"_s, u"A"_s, u"B"_s}, {name + u" Two"_s, u"A"_s, u"B"_s}}, QString(),
        paused);
    // For a process 4321 this is "mpv.instance4321", the form in which playerctl lists a second
    // mpv. The wait below is skipped for a first player, which takes the plain name.
    const QString instance = u"mpv.instance%1"_s.arg(player->processId());
    EXPECT_TRUE(!isSecond || waitUntil([&] { return listedPlayers(address).contains(instance); }, 20000))
        << qPrintable(name);
    // These are EXPECT checks because the fatal ASSERT macros need a function that returns void. A
    // failure is recorded under the player's name and the caller still receives the object.
    EXPECT_TRUE(player->waitUntilOnBus()) << qPrintable(name);
    return player;
}

TEST_F(NowPlayingMprisTest, pauseAndNextReachThePlayerShownWhicheverStartedFirst)
{
    // The start order decides which player holds the plain name "mpv". The shown player has it in
    // the first round and an instance name in the second, so a command sent merely to "mpv" would
    // pass one round and fail the other.
    for (const bool shownStartsFirst : {true, false}) {
        SCOPED_TRACE(shownStartsFirst ? "the player shown started first" : "the paused player started first");
        std::unique_ptr<testing::MprisTestPlayer> shown;
        std::unique_ptr<testing::MprisTestPlayer> other;
        if (shownStartsFirst) {
            shown = startPlayer(bus.address(), u"Shown"_s, false, false);
            other = startPlayer(bus.address(), u"Other"_s, true, true);
        } else {
            other = startPlayer(bus.address(), u"Other"_s, true, false);
            shown = startPlayer(bus.address(), u"Shown"_s, false, true);
        }
        service->startMonitoring();
        // Compares process ids, since both players are mpv and their application name can't tell
        // them apart.
        const auto isShown = [&](const NowPlayingSnapshot& s) {
            return s.playbackSource && s.playbackSource->processIdentifier == shown->processId();
        };
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) { return isShown(s) && s.isPlaying(); }));
        service->send(NowPlayingCommand::of(Kind::pause));
        ASSERT_TRUE(waitUntil([&] { return shown->playerctl({u"status"_s}) == u"Paused"; }));
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) { return isShown(s) && !s.isPlaying(); }));
        // Neither plays now: only the player's name tells which one the notch shows.
        service->send(NowPlayingCommand::of(Kind::nextTrack));
        ASSERT_TRUE(waitUntil([&] { return shown->playerctl({u"metadata"_s, u"title"_s}) == u"Shown Two"; }));
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) { return s.title == u"Shown Two"; }));
        EXPECT_TRUE(isShown(*latest));
        // The other player must still be paused on its first track. This catches a command that
        // reached both players, which the checks on the shown one would miss.
        EXPECT_EQ(other->playerctl({u"metadata"_s, u"title"_s}), u"Other One");
        EXPECT_EQ(other->playerctl({u"status"_s}), u"Paused");
        // Monitoring stops before the players leave scope, and `latest` is cleared, so the next
        // round's waits can't be met by a snapshot from this one.
        service->stopMonitoring();
        latest.reset();
    }
}

// A player quits and another starts, under the name it left or, while a paused
// player keeps "mpv", under one of its own: what shows is the newcomer's whole.
TEST_F(NowPlayingMprisTest, aPlayerThatTakesOverFromOneThatQuitShowsNothingOfTheOldOne)
{
    testing::TemporaryFolder covers;
    QImage blue(48, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(covers.file(u"blue.png"_s)));
    for (const bool takesTheSameName : {true, false}) {
        SCOPED_TRACE(takesTheSameName ? "the same bus name" : "another bus name");
        // When present, the keeper holds the plain name "mpv" for the whole round, so both the old
        // player and the newcomer get instance names. Without it, the newcomer can take the very
        // name the old one left.
        std::unique_ptr<testing::MprisTestPlayer> keeper;
        if (!takesTheSameName) {
            keeper = startPlayer(bus.address(), u"Keeper"_s, true, false);
        }
        std::unique_ptr<testing::MprisTestPlayer> old = startPlayer(bus.address(), u"Old"_s, false, !takesTheSameName);
        service->startMonitoring();
        const qint64 oldProcess = old->processId();
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
            return s.title == u"Old One" && s.playbackSource && s.playbackSource->processIdentifier == oldProcess;
        }));
        // Moves the old player well on, so that a position carried over to the newcomer would be
        // noticed: 20 s fails the later check for less than 15 s.
        old->playerctl({u"position"_s, u"20"_s});
        ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.elapsedTime >= 19; }));
        // The old player has to be seen to go before the newcomer starts. With no one left the
        // snapshot becomes empty; with the keeper there, the paused keeper is shown instead.
        old.reset();
        if (takesTheSameName) {
            ASSERT_TRUE(waitUntil([&] { return !latest; }));
        } else {
            ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
                return s.playbackSource && s.playbackSource->processIdentifier == keeper->processId();
            }));
        }

        // The newcomer differs from the old player in title, artist, album and length, and is
        // given a cover file of its own, so a field left over from the old one shows up in the
        // checks below.
        testing::MprisTestPlayer fresh(
            bus.address(), {{u"Fresh"_s, u"New Artist"_s, u"New Album"_s, 45}}, covers.file(u"blue.png"_s));
        const QString name = takesTheSameName ? u"org.mpris.MediaPlayer2.mpv"_s
                                              : u"org.mpris.MediaPlayer2.mpv.instance%1"_s.arg(fresh.processId());
        // Title, cover and process id have to fit in one and the same snapshot. A new title beside
        // the old process, or without its cover yet, keeps the wait going.
        ASSERT_TRUE(waitForSnapshot(
            [&](const NowPlayingSnapshot& s) {
                return s.title == u"Fresh" && s.artworkData.has_value() && s.playbackSource
                    && s.playbackSource->processIdentifier == fresh.processId();
            },
            25000));
        EXPECT_EQ(latest->artist, u"New Artist"_s);
        EXPECT_EQ(latest->album, u"New Album"_s);
        EXPECT_NEAR(latest->duration, 45, 0.5);
        EXPECT_LT(latest->elapsedTimeAt(scheduler.now()), 15);
        EXPECT_EQ(latest->artworkData, fresh.cover());
        EXPECT_EQ(latest->playbackSource->playerBusName, name);
        EXPECT_TRUE(latest->isPlaying());
        // Its commands reach the newcomer.
        service->send(NowPlayingCommand::of(Kind::pause));
        ASSERT_TRUE(waitUntil([&] { return fresh.playerctl({u"status"_s}) == u"Paused"; }));
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
            return !s.isPlaying() && s.title == u"Fresh" && s.playbackSource->processIdentifier == fresh.processId();
        }));
        service->stopMonitoring();
        latest.reset();
    }
}

// The notch's view model over the service: what the notch draws, and its
// play/pause button.
class NowPlayingMprisViewModelTest : public NowPlayingMprisTest {
protected:
    // Tells by process id whether the view model's current snapshot comes from this player; an
    // empty snapshot, or one without a source, counts as not drawn.
    bool isDrawn(const testing::MprisTestPlayer& player) const
    {
        const std::optional<NowPlayingSnapshot>& drawn = viewModel.snapshot.value();
        return drawn && drawn->playbackSource && drawn->playbackSource->processIdentifier == player.processId();
    }
    // The notch draws `player` in the state mpv tells and at mpv's position,
    // to half a second.
    ::testing::AssertionResult drawsTheStateAndTimeOf(const testing::MprisTestPlayer& player) const
    {
        if (!isDrawn(player)) {
            return ::testing::AssertionFailure()
                << "the notch draws " << qPrintable(viewModel.presentedSnapshot().title) << ", not this player";
        }
        // The player is asked first and the view model right after its position, so the half
        // second allowed also covers the time playerctl takes to answer. Any status other than
        // "Playing", a failed answer included, counts as not playing.
        const bool playing = player.playerctl({u"status"_s}) == u"Playing";
        const double position = player.playerctl({u"position"_s}).toDouble();
        const double drawnTime = viewModel.elapsedTime();
        if (viewModel.isPlaying() == playing && std::abs(drawnTime - position) <= 0.5) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
            << "drawn " << (viewModel.isPlaying() ? "playing" : "paused") << " at " << drawnTime << " s, mpv "
            << (playing ? "plays" : "is paused") << " at " << position << " s";
    }
    // The result is only a yes or no. Callers stream a fresh `drawsTheStateAndTimeOf` for the
    // message, which Google Test evaluates on failure alone, so the text describes the moment
    // after the wait ran out.
    bool waitUntilDrawn(const testing::MprisTestPlayer& player)
    {
        return waitUntil([&] { return bool(drawsTheStateAndTimeOf(player)); }, 5000);
    }
    // The notch's play/pause button; true once a report that came after it is drawn.
    bool pressPlayPause()
    {
        // The spy has to be attached before the button is pressed, or the button's own change
        // would go uncounted and the wait would need one report more than it should.
        QSignalSpy drawn(&viewModel, &NowPlayingViewModel::snapshotChanged);
        viewModel.togglePlayPause();
        // The first is the button's own expected state.
        return waitUntil([&] { return drawn.count() > 1; });
    }

    // The view model is built from the members above it and from the base fixture's service, so it
    // is declared last. It is then destroyed first, and the base destructor resets the service
    // only after that. Tests on this fixture read `viewModel` and not `latest`.
    NowPlayingPlatformServices platform = NowPlayingPlatformServices::inactive();
    WorkspacePlaybackSourceOpener opener {*platform.applicationActivator, *platform.processWindows};
    InactiveLyricsProvider lyrics;
    testing::InMemoryUserDefaults defaults;
    NowPlayingViewModel viewModel {{.service = *service,
        .detailPolling = service.get(),
        .audioOutputRouting = *platform.audioOutputs,
        .lyricsProvider = lyrics,
        .favoritesStore = defaults,
        .scheduler = scheduler,
        .playbackSourceOpener = opener}};
};

// While the first mpv plays, a second one starts, playing or paused, and the
// notch pauses the player it shows: it then draws the first one, which played
// last, in that player's own state and time, also once mpv's position moved
// on: by itself while it plays (no report comes then), by a seek while paused.
TEST_F(NowPlayingMprisViewModelTest, afterTheNotchPausesThePlayerItShowsTheOneThatPlayedLastShowsItsOwnStateAndTime)
{
    for (const bool secondPlays : {true, false}) {
        SCOPED_TRACE(secondPlays ? "the second plays" : "the second is paused");
        std::unique_ptr<testing::MprisTestPlayer> first = startPlayer(bus.address(), u"First"_s, false, false);
        viewModel.startMonitoring();
        ASSERT_TRUE(waitUntil([&] { return isDrawn(*first) && viewModel.isPlaying(); }, 15000));
        std::unique_ptr<testing::MprisTestPlayer> second = startPlayer(bus.address(), u"Second"_s, !secondPlays, true);
        // The player the notch is expected to draw before the button is pressed: a newcomer that
        // plays takes over from the first, one that starts paused does not.
        const testing::MprisTestPlayer& shown = secondPlays ? *second : *first;
        ASSERT_TRUE(waitUntil([&] { return isDrawn(shown) && viewModel.isPlaying(); }));
        ASSERT_TRUE(pressPlayPause());
        ASSERT_TRUE(waitUntil([&] { return shown.playerctl({u"status"_s}) == u"Paused"; }));
        // The first player is expected in both rounds, but in different states. If the second was
        // paused by the button, the first is still playing; otherwise the first is the one just
        // paused, and it stays drawn although the other is paused too.
        ASSERT_TRUE(waitUntilDrawn(*first)) << drawsTheStateAndTimeOf(*first).message();
        const double position = first->playerctl({u"position"_s}).toDouble();
        // A paused player doesn't move by itself, so it is sought to 20 s. In the other round the
        // first player is playing and its position moves on alone.
        if (!secondPlays) {
            first->playerctl({u"position"_s, u"20"_s});
        }
        // More than a second of movement is twice the half second that the drawn time may be off,
        // so a drawn time that stood still since `position` was read can't pass the next check.
        ASSERT_TRUE(waitUntil([&] { return std::abs(first->playerctl({u"position"_s}).toDouble() - position) > 1; }));
        EXPECT_TRUE(waitUntilDrawn(*first)) << drawsTheStateAndTimeOf(*first).message();
        viewModel.stopMonitoring();
    }
}

// Paused from the notch, the player is sought on from elsewhere and played
// again from the notch, while another player waits paused: the notch's time is
// the player's own.
TEST_F(NowPlayingMprisViewModelTest, playedFromTheNotchAfterASeekWhilePausedThePlayerShowsItsOwnTime)
{
    std::unique_ptr<testing::MprisTestPlayer> player = startPlayer(bus.address(), u"Shown"_s, false, false);
    viewModel.startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return isDrawn(*player) && viewModel.isPlaying(); }, 15000));
    std::unique_ptr<testing::MprisTestPlayer> other = startPlayer(bus.address(), u"Other"_s, true, true);
    ASSERT_TRUE(waitUntil([&] { return isDrawn(*player) && viewModel.isPlaying(); }));
    ASSERT_TRUE(pressPlayPause());
    ASSERT_TRUE(waitUntilDrawn(*player)) << drawsTheStateAndTimeOf(*player).message();
    ASSERT_FALSE(viewModel.isPlaying());
    // The seek goes straight to the player, past the view model, which can learn of it only from a
    // report. The drawn time must reach 20 s before play is pressed, so the resumed time is
    // measured from the new position.
    player->playerctl({u"position"_s, u"20"_s});
    ASSERT_TRUE(waitUntil([&] { return std::abs(viewModel.elapsedTime() - 20) < 0.5; }));
    ASSERT_TRUE(pressPlayPause());
    // The state comparison alone would also accept a paused player drawn as paused. Asking for
    // `isPlaying()` as well makes sure that playback has resumed.
    ASSERT_TRUE(waitUntil([&] { return bool(drawsTheStateAndTimeOf(*player)) && viewModel.isPlaying(); }, 5000))
        << drawsTheStateAndTimeOf(*player).message();
    EXPECT_EQ(other->playerctl({u"status"_s}), u"Paused");
}

// mpv plays a 3 s track over and over. At each turn its report is the one of
// the turn before (the same track, position and rate), and yet the notch's
// time starts again with the player's own, turn after turn, not only the first.
TEST_F(NowPlayingMprisViewModelTest, aTrackThatLoopsIsDrawnAtThePlayersTimeInEveryTurn)
{
    testing::MprisTestPlayer player(bus.address(), {{u"Loop"_s, u"Artist"_s, u"Album"_s, 3}});
    ASSERT_TRUE(player.waitUntilOnBus());
    viewModel.startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return isDrawn(player) && viewModel.isPlaying(); }, 15000));
    const auto position = [&] { return player.playerctl({u"position"_s}).toDouble(); };
    double last = position();
    // Four turns, because a fault in telling equal reports apart may appear only from the second
    // on. `last` runs on across turns, so each new start is measured against the latest reading.
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE(::testing::Message() << "turn " << turn);
        bool startedOver = false;
        ASSERT_TRUE(waitUntil(
            [&] {
                // The one-second margin separates a turn from jitter: 2.9 followed by 0.1 counts,
                // since 0.1 is below 1.9, while 1.500001 followed by 1.500000 does not.
                const double now = position();
                // mpv's readings waver by a microsecond or so: a turn goes back by seconds.
                startedOver = startedOver || now < last - 1;
                last = now;
                return startedOver;
            },
            10000));
        // Early in the turn, well before the shown time could reach the end by itself.
        double drawn = 0;
        // The limit of 2.2 s rules out a match by chance. A drawn time stuck at the track's end, 3
        // s, is still at least 0.8 s away from the player there, more than the 0.5 s allowed. As
        // an EXPECT it lets the remaining turns run after a failure.
        EXPECT_TRUE(waitUntil(
            [&] {
                drawn = viewModel.elapsedTime();
                last = position();
                return last < 2.2 && std::abs(drawn - last) <= 0.5;
            },
            2500))
            << "drawn at " << drawn << " s, mpv at " << last << " s";
    }
}

TEST_F(NowPlayingMprisTest, aCommandForAPlayerThatHasGoneFailsAndLeavesTheOthersAlone)
{
    testing::MprisTestPlayer player(bus.address(), {{u"Stays"_s, u"A"_s, u"B"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    // A dispatcher of the test's own, without the service, so that a bus name no player holds can
    // be passed directly and each command's outcome observed.
    MediaRemoteCommandDispatcher dispatcher(scheduler, [] { return testing::builtAdapter(); }, keys);
    std::vector<bool> results;
    QObject::connect(&dispatcher, &MediaRemoteCommandDispatcher::finished,
        [&](const NowPlayingCommand&, bool succeeded) { results.push_back(succeeded); });
    const QString gone = u"org.mpris.MediaPlayer2.mpv.instance999999"_s;
    // Different kinds of command go to the absent player: a plain one, two that carry a value, and
    // a track change. Each must finish with a result of its own, since the wait below needs
    // exactly four.
    for (const NowPlayingCommand& command : {NowPlayingCommand::of(Kind::pause), NowPlayingCommand::seek(3),
             NowPlayingCommand::setShuffle(true), NowPlayingCommand::of(Kind::nextTrack)}) {
        dispatcher.send(command, gone);
    }
    ASSERT_TRUE(waitUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(results, (std::vector<bool> {false, false, false, false}));
    // The player that is there must not have taken the commands in place of the absent one: the
    // pause would show in its status.
    EXPECT_EQ(player.playerctl({u"status"_s}), u"Playing");
    EXPECT_EQ(player.playerctl({u"metadata"_s, u"title"_s}), u"Stays");
}

TEST_F(NowPlayingMprisTest, theSourceMovesToAPlayerThatStartsAndBackWhenItQuits)
{
    testing::MprisTestPlayer first(bus.address(), {{u"One"_s, u"A"_s, u"B"_s}});
    ASSERT_TRUE(first.waitUntilOnBus());
    service->startMonitoring();
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.title == u"One"; }));
    {
        // The inner scope sets how long the second player lives. Its destruction at the closing
        // brace makes the first one the source again, this time checked by process id as well as
        // by title.
        testing::MprisTestPlayer second(bus.address(), {{u"Two"_s, u"A"_s, u"B"_s}});
        ASSERT_TRUE(second.waitUntilOnBus());
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
            return s.title == u"Two" && s.playbackSource->processIdentifier == second.processId();
        }));
    }
    ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
        return s.title == u"One" && s.playbackSource->processIdentifier == first.processId();
    }));
}

// VLC beside a paused mpv: VLC shows while it plays, with its own tags and
// name, the notch's commands reach it, it stays shown once paused, and when it
// quits mpv shows again.
TEST_F(NowPlayingMprisTest, vlcBesideMpvShowsTakesTheCommandsAndHandsBackWhenItQuits)
{
    // mpv starts paused, so VLC is the only one playing when it appears. The commands sent later
    // must leave mpv paused, which the check at the end of the inner scope confirms.
    testing::MprisTestPlayer mpv(bus.address(), {{u"From mpv"_s, u"A"_s, u"B"_s}}, QString(), true);
    ASSERT_TRUE(mpv.waitUntilOnBus());
    service->startMonitoring();
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.title == u"From mpv"; }));
    {
        // Scoped so that VLC ends at the closing brace, while mpv is still on the bus to be shown
        // again.
        testing::VlcTestPlayer vlc(bus.address(), {u"From VLC"_s, u"Band"_s, u"Record"_s});
        ASSERT_TRUE(vlc.waitUntilPlaying()) << qPrintable(vlc.output());
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
            return s.title == u"From VLC" && s.isPlaying() && s.playbackSource
                && s.playbackSource->processIdentifier == vlc.processId();
        }));
        EXPECT_EQ(latest->artist, u"Band");
        EXPECT_EQ(latest->album, u"Record");
        EXPECT_NEAR(latest->duration, 30, 0.5);
        EXPECT_EQ(latest->playbackSource->bundleIdentifier, u"vlc"_s);
        EXPECT_EQ(latest->playbackSource->applicationName, u"VLC media player"_s);
        service->send(NowPlayingCommand::of(Kind::pause));
        ASSERT_TRUE(waitUntil([&] { return vlc.playerctl({u"status"_s}) == u"Paused"; }));
        ASSERT_TRUE(
            waitForSnapshot([&](const NowPlayingSnapshot& s) { return s.title == u"From VLC" && !s.isPlaying(); }));
        service->send(NowPlayingCommand::of(Kind::play));
        ASSERT_TRUE(waitUntil([&] { return vlc.playerctl({u"status"_s}) == u"Playing"; }));
        ASSERT_TRUE(
            waitForSnapshot([&](const NowPlayingSnapshot& s) { return s.title == u"From VLC" && s.isPlaying(); }));
        EXPECT_EQ(mpv.playerctl({u"status"_s}), u"Paused");
    }
    ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
        return s.title == u"From mpv" && s.playbackSource->processIdentifier == mpv.processId();
    }));
}

TEST_F(NowPlayingMprisTest, aKilledAdapterComesBackAfterTheBackOff)
{
    testing::MprisTestPlayer player(bus.address(), {{u"Tone"_s, u"A"_s, u"B"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    service->startMonitoring();
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.title == u"Tone"; }));
    const qint64 adapter = service->adapterProcessId();
    ASSERT_GT(adapter, 0);
    ::kill(pid_t(adapter), SIGKILL);
    // The id must first drop to 0. Without this step the next wait could be met at once by the
    // killed process's id, before anything had restarted.
    ASSERT_TRUE(waitUntil([&] { return service->adapterProcessId() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return service->adapterProcessId() > 0; }, 5000));
    EXPECT_NE(service->adapterProcessId(), adapter);
    // The pause comes from outside the service, so the snapshot can change only if the restarted
    // adapter is watching the player and reporting.
    player.playerctl({u"pause"_s});
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return !s.isPlaying(); }));
}

TEST_F(NowPlayingMprisTest, artworkThatIsADeviceIsLeftOutAndTheTrackStillShows)
{
    // /dev/zero never ends, so an attempt to read the artwork to its end would not finish. The
    // track must show all the same, just without artwork.
    testing::MprisTestPlayer player(bus.address(), {{u"Zero"_s, u"A"_s, u"B"_s}}, u"/dev/zero"_s);
    ASSERT_TRUE(player.waitUntilOnBus());
    service->startMonitoring();
    ASSERT_TRUE(waitForSnapshot([](const NowPlayingSnapshot& s) { return s.title == u"Zero"; }));
    EXPECT_FALSE(latest->artworkData);
}

// What a process has read from files and sockets so far, as the kernel counts it.
qint64 bytesReadBy(qint64 pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = io.readLine(); !line.isEmpty(); line = io.readLine()) {
        if (line.startsWith("rchar:")) {
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

TEST_F(NowPlayingMprisTest, artworkFilesAreReadWholeOnlyWhenTheirHeaderShowsAnAcceptedImage)
{
    // 7 MiB is far above the 1 MiB that the adapter may read per case, so reading one of the
    // padded files whole can't go unnoticed.
    constexpr qint64 large = 7 * 1024 * 1024;
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&jpegBuffer, "JPEG"));
    // Of the rejected files, one is short text, one is large with no image header, and one is a
    // PNG header declaring 65535 by 65535 pixels, padded to the large size. The JPEG is the one
    // that must arrive, although its file is named .png.
    const struct {
        const char* title;
        QByteArray contents;
        bool isArtwork;
    } cases[] = {
        {"Text", QByteArray("These are the liner notes, not a picture.\n").repeated(40), false},
        {"Large", QByteArray(large, 'x'), false},
        {"Bomb", testing::declaredPng(65535, 65535).leftJustified(large, '\0'), false},
        {"Jpeg", jpeg, true},
    };
    testing::TemporaryFolder files;
    service->startMonitoring();
    for (const auto& item : cases) {
        const QString title = QString::fromLatin1(item.title);
        // Named as a player names its cover; only the contents tell what it is.
        const QString file = files.file(title + u".png"_s);
        QFile out(file);
        // The file is written in full and closed before the player that names it starts, so the
        // adapter can't come upon half of it.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(item.contents) == item.contents.size());
        out.close();
        ASSERT_TRUE(waitUntil([&] { return service->adapterProcessId() > 0; }));
        const qint64 adapter = service->adapterProcessId();
        // Monitoring runs across all the cases, so the adapter's count keeps growing. This
        // baseline limits the measurement to what the present case adds.
        const qint64 readBefore = bytesReadBy(adapter);
        testing::MprisTestPlayer player(bus.address(), {{title, u"A"_s, u"B"_s}}, file);
        ASSERT_TRUE(player.waitUntilOnBus()) << item.title;
        ASSERT_TRUE(waitForSnapshot([&](const NowPlayingSnapshot& s) {
            return s.title == title && s.artworkData.has_value() == item.isArtwork;
        })) << item.title;
        if (item.isArtwork) {
            EXPECT_EQ(*latest->artworkData, item.contents) << item.title;
        }
        const qint64 now = service->adapterProcessId();
        // If the adapter is still the same process, its earlier reads are subtracted: 900,000 now
        // less 850,000 before gives 50,000. A restarted adapter counts from zero, so its whole
        // count is taken.
        const qint64 read = bytesReadBy(now) - (now == adapter ? readBefore : 0);
        EXPECT_GE(read, 0) << item.title;
        EXPECT_LT(read, 1024 * 1024) << item.title << ": the adapter read " << read << " bytes";
        // Quitting here leaves the bus without this case's player, so the next one starts alone.
        player.quit();
    }
}

} // namespace
} // namespace larkspire
