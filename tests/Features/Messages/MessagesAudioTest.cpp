/*
 * Covers audio messages from the waveform's arithmetic to sound arriving at a PulseAudio server.
 * The waveform test is plain computation on lists of peaks. The player tests use tones made by
 * ffmpeg and keep the Qt event loop turning with qWaitFor, because preparing a file, confirming a
 * start and reading the waveform all finish after the call that began them. Players in one test
 * share the playback object and the static active player, so starting one stops the other. The
 * server has to run and be pointed at before a player is made, which SetUp sees to.
 */
#include "Features/Messages/MessagesAudioPlayer.h"
#include "Features/Messages/MessagesAudioWaveform.h"

#include "Platform/Linux/OnDemandAudioMessagePlayback.h"
#include "Support/LogRecorder.h"
#include "Support/PulseAudioServer.h"
#include "Support/SoundFixtures.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

struct WaveformCase {
    const char* name;
    QList<float> peaks;
    QList<qreal> expected;
};

// The parentheses in the body matter: they pick the size-and-value constructor, while braces would
// be read as a list of two numbers.
QList<qreal> repeatedBar(qreal value)
{
    return QList<qreal>(MessagesAudioWaveform::barCount, value);
}

// `seconds` of a 440 Hz tone in the file's own format.
QString madeTone(const larkspire::testing::TemporaryFolder& folder, const QString& name, int seconds)
{
    const QString file = larkspire::testing::makeTone(folder, name, seconds);
    if (file.isEmpty()) {
        // ASSERT_ macros return without a value, so they cannot be used in a function that returns
        // one. The failure is recorded, and the caller goes on with an empty path.
        ADD_FAILURE() << "ffmpeg could not make " << name.toStdString();
    }
    return file;
}

class MessagesAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning());
        server.pointAtIt();
    }

    // pactl's short list prints a line per playing stream, so empty output means that no sound
    // reaches the server, whatever the player says of itself.
    bool hasSinkInput() const
    {
        return !server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                    .isEmpty();
    }

    // Members are destroyed in reverse order, so the server goes last, after the playback that
    // talks to it and the folder with the sounds.
    larkspire::testing::PulseAudioServer server;
    larkspire::testing::TemporaryFolder folder;
    OnDemandAudioMessagePlayback playback {QStringLiteral(LARKSPIRE_SOUND_MODULE)};
};

} // namespace

// With more peaks than bars, a bar takes the loudest of its peaks; with fewer, the values between
// them are interpolated. The result is divided by the loudest bar and then raised to the minimum
// height.
TEST(MessagesAudioWaveform, reducesStretchesAndNormalisesPeaks)
{
    QList<float> pairs;
    QList<qreal> louderOfEachPair;
    for (int i = 0; i < MessagesAudioWaveform::barCount; ++i) {
        // Bar i gets the peaks 0.1 and 0.1 * (i + 1), and the second is never the smaller. Divided
        // by the loudest, 0.1 * barCount, that leaves (i + 1) / barCount. With 36 bars, bar 4
        // would be 5/36 = 0.139 and is lifted to 0.14, while bar 5 stays at 6/36 = 0.167.
        pairs << 0.1F << 0.1F * float(i + 1);
        louderOfEachPair << qreal(std::max(float(i + 1) / float(MessagesAudioWaveform::barCount), 0.14F));
    }
    QList<qreal> ramp;
    for (int j = 0; j < MessagesAudioWaveform::barCount; ++j) {
        // The peaks 0 and 1 lie on the first and last bar, so bar j stands at j / 35. Bars 0 to 4
        // (4/35 = 0.114) get the minimum; bar 5 (0.143) is the first above it.
        ramp << std::max(qreal(float(j) / 35.0F), qreal(0.14F));
    }
    const std::vector<WaveformCase> cases {
        {"no peaks", {}, {}},
        {"one loud block", {0.5F}, repeatedBar(1.0)},
        {"silence", {0.0F, 0.0F, 0.0F}, repeatedBar(qreal(MessagesAudioWaveform::minimumBar))},
        {"72 blocks", pairs, louderOfEachPair},
        {"two blocks stretched", {0.0F, 1.0F}, ramp},
    };
    for (const WaveformCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qreal> samples = MessagesAudioWaveform::normalizedSamples(c.peaks, MessagesAudioWaveform::barCount);
        ASSERT_EQ(samples.size(), c.expected.size());
        for (qsizetype i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(samples[i], c.expected[i], 1e-5) << "bar " << i;
        }
    }
    // Asking for no bars gives an empty list even though there is a peak.
    EXPECT_TRUE(MessagesAudioWaveform::normalizedSamples({0.5F}, 0).isEmpty());
    EXPECT_EQ(MessagesAudioWaveform::placeholder().size(), MessagesAudioWaveform::barCount);
}

TEST_F(MessagesAudioPlayerTest, playsWavAndM4aIntoTheSoundServerWithTheirWaveform)
{
    for (const QString& name : {QStringLiteral("tone.wav"), QStringLiteral("tone.m4a")}) {
        SCOPED_TRACE(name.toStdString());
        MessagesAudioPlayer player(playback, madeTone(folder, name, 2), std::nullopt);
        // No duration was given, so it reads 0 until the file has been prepared.
        EXPECT_EQ(player.duration(), 0.0);
        EXPECT_EQ(player.progress(), 0.0);
        EXPECT_EQ(player.waveform(), MessagesAudioWaveform::placeholder());
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.isAvailable(); }, 10000));
        EXPECT_NEAR(player.duration(), 2.0, 0.1);
        // A steady tone: every bar but the fade at the ends is full.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.waveform() != MessagesAudioWaveform::placeholder(); }, 10000));
        EXPECT_EQ(player.waveform().size(), MessagesAudioWaveform::barCount);
        EXPECT_NEAR(player.waveform()[MessagesAudioWaveform::barCount / 2], 1.0, 0.05);

        player.play();
        EXPECT_TRUE(player.isStartingPlayback());
        // The player becomes the active one within play() itself, before the start is confirmed
        // and isPlaying() turns true.
        EXPECT_EQ(MessagesAudioPlayer::activePlayer(), &player);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return hasSinkInput(); }, 5000));
        // It plays to the end and can be played again from the start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 10000));
        EXPECT_EQ(MessagesAudioPlayer::activePlayer(), nullptr);
        player.seek(2.0);
        EXPECT_NEAR(player.progress(), 1.0, 0.05);
        player.stop();
        EXPECT_FALSE(player.isPlaying());
        // The position is back at the start only some time after stop() returns, so it is waited
        // for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.progress() < 0.05; }, 2000));
    }
}

TEST_F(MessagesAudioPlayerTest, playsOneMessageAtATimeAndDropsALateStart)
{
    const QString file = madeTone(folder, QStringLiteral("long.wav"), 10);
    MessagesAudioPlayer first(playback, file, 10.0);
    // A negative duration counts as unknown and reads as 0, like none at all.
    MessagesAudioPlayer second(playback, file, -1.0);
    EXPECT_EQ(second.duration(), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isAvailable() && second.isAvailable(); }, 10000));

    first.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isPlaying(); }, 5000));
    second.play();
    // Checked without running the event loop: second.play() has stopped the first player by the
    // time it returns.
    EXPECT_FALSE(first.isPlaying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isPlaying(); }, 5000));
    EXPECT_EQ(MessagesAudioPlayer::activePlayer(), &second);

    // A pause straight after play wins over the start's confirmation.
    first.play();
    first.pause();
    // The start's confirmation is queued: it runs here, after the pause.
    QCoreApplication::processEvents();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(first.isStartingPlayback());
    EXPECT_FALSE(second.isPlaying());
    EXPECT_EQ(MessagesAudioPlayer::activePlayer(), nullptr);
}

TEST_F(MessagesAudioPlayerTest, leavesAnEmptyOrCorruptFileUnavailableWithThePlaceholder)
{
    const QString empty = folder.file(QStringLiteral("empty.m4a"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString corrupt = folder.file(QStringLiteral("corrupt.wav"));
    {
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The explicit 16 keeps the zero bytes inside the literal. The header is a proper WAVE
        // start, but the filler makes the format chunk claim a length of 0x5a5a5a5a bytes, far
        // beyond the end of the file.
        file.write(QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16) + QByteArray(4096, '\x5a'));
    }
    for (const QString& file : {empty, corrupt}) {
        SCOPED_TRACE(file.toStdString());
        // Made anew for each file and before its player, so the first file's message cannot
        // satisfy the wait for the second.
        larkspire::testing::LogRecorder log("larkspire.feature.messages.audio");
        MessagesAudioPlayer player(playback, file, 3.0);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return log.contains(u"Could not prepare Messages audio attachment"_s); }, 10000));
        EXPECT_FALSE(player.isAvailable());
        // The duration handed in survives the failed preparation, while play() and seek() below
        // leave the state as it was.
        EXPECT_EQ(player.duration(), 3.0);
        player.play();
        player.seek(0.5);
        EXPECT_FALSE(player.isStartingPlayback());
        EXPECT_EQ(player.progress(), 0.0);
        // The waveform has been read, and what that found handed over.
        player.waitUntilBackgroundWorkRan();
        QCoreApplication::processEvents();
        EXPECT_EQ(player.waveform(), MessagesAudioWaveform::placeholder());
    }
}

// A sound server restarted while an audio message plays, and one stopped where
// it is: the notch's calls into the player return at once, the message stops
// where it was when its server went, and plays on from there on the server
// that came back.
TEST_F(MessagesAudioPlayerTest, anAudioMessageHoldsNothingUpAcrossASoundServerRestart)
{
    MessagesAudioPlayer player(playback, madeTone(folder, QStringLiteral("voice.m4a"), 20), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isAvailable(); }, 10000));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying() && hasSinkInput(); }, 5000));
    // Of 20 seconds, 0.02 is 0.4 seconds of sound, enough to tell a moving position from one stuck
    // at the start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.progress() > 0.02; }, 5000)) << "the position stood still";

    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000)) << "it showed playing without a server";
    const qreal reached = player.progress();
    EXPECT_GT(reached, 0.02);
    EXPECT_LT(reached, 0.9);
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying() && hasSinkInput(); }, 5000))
        << "it did not play on the server that came back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.progress() > reached + 0.02; }, 5000));
    EXPECT_GE(player.progress(), reached - 0.01) << "it started again from the beginning";

    // A server stopped where it is answers nothing. Should the player wait on
    // it, the guard lets the server go on after a while, so the test fails
    // instead of hanging.
    server.freeze();
    std::mutex lock;
    std::condition_variable answered;
    bool hasAnswered = false;
    // From here to the join, only EXPECT_ checks may be used. An ASSERT_ that failed would return
    // while the thread is still joinable, and its destructor would end the whole program.
    std::thread guard([&] {
        std::unique_lock held(lock);
        if (!answered.wait_for(held, std::chrono::seconds(10), [&] { return hasAnswered; })) {
            server.thaw();
        }
    });
    QElapsedTimer asking;
    asking.start();
    for (int i = 0; i < 10; ++i) {
        player.pause();
        player.seek(0.5);
        player.play();
        player.progress();
    }
    player.stop();
    player.play();
    bool turned = false;
    // Calls that return at once are not enough: the timer fires only if the event loop still
    // turns, so it shows that nothing queued by them blocks either.
    QTimer::singleShot(0, [&turned] { turned = true; });
    EXPECT_TRUE(QTest::qWaitFor([&turned] { return turned; }, 2000));
    const qint64 took = asking.elapsed();
    {
        // Set under the lock, so the change cannot fall between the guard's check and its going to
        // sleep, where the wake-up would be lost.
        const std::lock_guard held(lock);
        hasAnswered = true;
    }
    answered.notify_all();
    guard.join();
    // The guard thaws the server only after its 10 seconds, so the usual run does it here, after
    // the join. The pause below and the teardown then meet a server that answers.
    server.thaw();
    // The limit lies well under the guard's 10 seconds, so a run that got on only because the
    // guard thawed the server still fails.
    EXPECT_LT(took, 3000) << "the player waited on a server that does not answer";
    player.pause();
}
