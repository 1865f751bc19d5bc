/*
 * Checks how playback commands become runs of an adapter script, and when a media key is pressed
 * instead. A send ends in a finished signal, whose success flag the tests collect in order. The
 * fake adapter writes its arguments to a file before it does anything else, so the file tells
 * which runs began, and the manual scheduler lets a test pass the time-out without waiting for it.
 * Runs are real processes, so their results are awaited with waitUntil.
 */
#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"

#include "NowPlayingTestSupport.h"

#include "Foundation/ManualScheduler.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using Kind = NowPlayingCommand::Kind;
using testing::waitUntil;

class RecordingMediaKeys final : public MediaKeyPresser {
public:
    bool press(Key key) override
    {
        pressed.push_back(key);
        return true;
    }
    std::vector<Key> pressed;
};

struct ArgumentsCase {
    NowPlayingCommand command;
    std::optional<QStringList> words;
};

TEST(MediaRemoteCommandDispatcher, wordsOfEachCommand)
{
    const auto words = [](const char* verb, const char* value) {
        return std::optional<QStringList>({QString::fromLatin1(verb), QString::fromLatin1(value)});
    };
    // Seconds are sent as whole microseconds, rounded: 12.3456789 becomes 12345679 and half a
    // microsecond becomes 1. A negative position is raised to 0. Infinity and nan have no such
    // number and setting a favourite has no adapter verb, so these give no words at all.
    const std::vector<ArgumentsCase> cases {
        {NowPlayingCommand::of(Kind::play), words("send", "0")},
        {NowPlayingCommand::of(Kind::pause), words("send", "1")},
        {NowPlayingCommand::of(Kind::togglePlayPause), words("send", "2")},
        {NowPlayingCommand::of(Kind::nextTrack), words("send", "4")},
        {NowPlayingCommand::of(Kind::previousTrack), words("send", "5")},
        {NowPlayingCommand::seek(-5), words("seek", "0")},
        {NowPlayingCommand::seek(12.3456789), words("seek", "12345679")},
        {NowPlayingCommand::seek(0.0000005), words("seek", "1")},
        {NowPlayingCommand::seek(std::numeric_limits<double>::infinity()), std::nullopt},
        {NowPlayingCommand::seek(std::nan("")), std::nullopt},
        {NowPlayingCommand::setShuffle(true), words("shuffle", "3")},
        {NowPlayingCommand::setShuffle(false), words("shuffle", "1")},
        {NowPlayingCommand::setRepeatMode(NowPlayingRepeatMode::off), words("repeat", "1")},
        {NowPlayingCommand::setRepeatMode(NowPlayingRepeatMode::one), words("repeat", "2")},
        {NowPlayingCommand::setRepeatMode(NowPlayingRepeatMode::all), words("repeat", "3")},
        {NowPlayingCommand::setFavorite(true), std::nullopt},
    };
    for (const ArgumentsCase& entry : cases) {
        EXPECT_EQ(MediaRemoteCommandDispatcher::adapterArguments(entry.command), entry.words)
            << int(entry.command.kind) << " " << entry.command.seconds;
    }
}

class MediaRemoteCommandDispatcherRuns : public ::testing::Test {
protected:
    // The script appends its arguments to the calls file first and then runs the given body, so a
    // run is noted even if the body hangs or fails.
    void makeDispatcher(const QString& body)
    {
        const MediaRemoteAdapterResources adapter = testing::writeFakeAdapter(folder, QStringLiteral("adapter"),
            QStringLiteral("echo \"$@\" >> '%1'\n").arg(folder.file(QStringLiteral("calls"))) + body);
        dispatcher = std::make_unique<MediaRemoteCommandDispatcher>(scheduler, [adapter] { return adapter; }, keys);
        QObject::connect(dispatcher.get(), &MediaRemoteCommandDispatcher::finished,
            [this](const NowPlayingCommand&, bool succeeded) { results.push_back(succeeded); });
    }
    QStringList calls() const
    {
        // Before the first run there is no file, which reads as no calls.
        QFile file(folder.file(QStringLiteral("calls")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList {};
    }

    // The dispatcher is handed the scheduler and the keys, so it is declared after them and thus
    // destroyed before them.
    testing::TemporaryFolder folder;
    ManualScheduler scheduler;
    RecordingMediaKeys keys;
    std::unique_ptr<MediaRemoteCommandDispatcher> dispatcher;
    std::vector<bool> results;
};

const QString shownPlayer = QStringLiteral("org.mpris.MediaPlayer2.mpv.instance42");

TEST_F(MediaRemoteCommandDispatcherRuns, runsTheCommandsInOrderForTheirPlayerAndTakesTheExitStatusAsTheResult)
{
    makeDispatcher(QStringLiteral(R"([ "$1" = seek ] && exit 1
exit 0)"));
    dispatcher->send(NowPlayingCommand::of(Kind::play), shownPlayer);
    dispatcher->send(NowPlayingCommand::seek(2), shownPlayer);
    dispatcher->send(NowPlayingCommand::setFavorite(true), shownPlayer);
    dispatcher->send(NowPlayingCommand::of(Kind::nextTrack), u"org.mpris.MediaPlayer2.vlc"_s);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(calls(),
        (QStringList {u"send 0 --player=org.mpris.MediaPlayer2.mpv.instance42"_s,
            u"seek 2000000 --player=org.mpris.MediaPlayer2.mpv.instance42"_s,
            u"send 4 --player=org.mpris.MediaPlayer2.vlc"_s}));
    // Four results but three runs: the favourite has no words for the adapter and fails without a
    // process, yet keeps its place in the order. The seek fails by its exit status of 1, and no
    // media key stands in for it.
    EXPECT_EQ(results, (std::vector<bool> {true, false, false, true}));
    EXPECT_TRUE(keys.pressed.empty());
}

TEST_F(MediaRemoteCommandDispatcherRuns, withoutAPlayerShownACommandFailsWithoutARun)
{
    makeDispatcher(QStringLiteral("exit 0"));
    dispatcher->send(NowPlayingCommand::of(Kind::pause), std::nullopt);
    dispatcher->send(NowPlayingCommand::of(Kind::previousTrack), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(results, (std::vector<bool> {false, false}));
    // Pause presses no key; previousTrack does, and its result is still false although the key was
    // pressed.
    EXPECT_EQ(keys.pressed, std::vector<MediaKeyPresser::Key> {MediaKeyPresser::Key::previousTrack});
}

TEST_F(MediaRemoteCommandDispatcherRuns, aCommandThatDoesNotEndInTimeFallsBackToTheMediaKey)
{
    // exec makes the sleep the very process the dispatcher started, so ending that process leaves
    // no sleep behind.
    makeDispatcher(QStringLiteral("exec sleep 30"));
    dispatcher->send(NowPlayingCommand::of(Kind::nextTrack), shownPlayer);
    dispatcher->send(NowPlayingCommand::of(Kind::pause), shownPlayer);
    // The second command waits for the first, so only one run shows. Waiting here also makes sure
    // that this run has begun before the clock moves.
    ASSERT_TRUE(waitUntil([&] { return calls().size() == 1; }));
    scheduler.advance(MediaRemoteCommandDispatcher::adapterTimeout);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1 && calls().size() == 2; }));
    EXPECT_EQ(keys.pressed, std::vector<MediaKeyPresser::Key> {MediaKeyPresser::Key::nextTrack});
    scheduler.advance(MediaRemoteCommandDispatcher::adapterTimeout);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    // The pause ran out of time too, but adds no key press.
    EXPECT_EQ(keys.pressed.size(), 1u);
}

TEST(MediaRemoteCommandDispatcherMissing, withoutTheAdapterOnlyTheKeyCommandsReachThePlayer)
{
    ManualScheduler scheduler;
    RecordingMediaKeys keys;
    MediaRemoteCommandDispatcher dispatcher(scheduler, [] { return std::nullopt; }, keys);
    int finished = 0;
    QObject::connect(&dispatcher, &MediaRemoteCommandDispatcher::finished, [&] { ++finished; });
    dispatcher.send(NowPlayingCommand::of(Kind::play), shownPlayer);
    dispatcher.send(NowPlayingCommand::of(Kind::nextTrack), shownPlayer);
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    // Both commands finish, but only nextTrack has a key to fall back on; play presses nothing.
    EXPECT_EQ(keys.pressed, std::vector<MediaKeyPresser::Key> {MediaKeyPresser::Key::nextTrack});
}

} // namespace
} // namespace larkspire
