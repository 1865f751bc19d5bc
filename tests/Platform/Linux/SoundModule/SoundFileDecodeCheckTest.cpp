#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"
#include "Platform/Linux/SoundModule/PulseAudioSoundFilePlayback.h"

#include "Support/SoundFixtures.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace larkspire {
namespace {

QString linkTo(const testing::SoundFixtures& sounds, const QString& target)
{
    const QString link = QFileInfo(sounds.wav()).dir().filePath(QFileInfo(target).fileName() + u".link.wav");
    QFile::link(target, link);
    return link;
}

// 8 GiB of nothing, taking no room on the disk.
QString hugeFile(const testing::SoundFixtures& sounds)
{
    const QString file = QFileInfo(sounds.wav()).dir().filePath(QStringLiteral("huge.wav"));
    QFile huge(file);
    if (!huge.open(QIODevice::WriteOnly) || !huge.resize(qint64(8) << 30)) {
        ADD_FAILURE() << "no huge file";
    }
    return file;
}

// What the decoder is asked about a chosen sound: real sound reads, everything
// else is refused, nothing hangs (a FIFO would block an open) and nothing
// waits for the answer.
TEST(SoundFileDecodeCheckTest, OnlyRegularFilesOfDecodableSoundRead)
{
    const testing::SoundFixtures sounds;
    ASSERT_TRUE(sounds.isReady()) << "sox did not make the fixtures";
    PulseAudioSoundFilePlayback playback;
    ASSERT_TRUE(playback.canPlaySounds());
    struct Case {
        const char* name;
        QString file;
        bool reads;
    };
    for (const Case& row : {Case {"WAV", sounds.wav(), true}, Case {"Ogg Vorbis", sounds.ogg(), true},
             Case {"a WAV cut inside its header", sounds.truncatedWav(), false}, Case {"text", sounds.text(), false},
             Case {"a FIFO", sounds.fifo(), false}, Case {"a folder", sounds.folder(), false},
             Case {"a missing file", sounds.missing(), false}, Case {"no path", QString(), false},
             Case {"a link to a device", linkTo(sounds, QStringLiteral("/dev/zero")), false},
             Case {"a link to the FIFO", linkTo(sounds, sounds.fifo()), false},
             Case {"a huge file of nothing", hugeFile(sounds), false}}) {
        QObject context;
        bool posted = false;
        QMetaObject::invokeMethod(&context, [&posted] { posted = true; }, Qt::QueuedConnection);
        std::optional<bool> reads;
        playback.checkReadable(row.file, &context, [&reads](bool answer) { reads = answer; });
        EXPECT_FALSE(posted || reads) << row.name << ": nothing runs inside the call";
        ASSERT_TRUE(QTest::qWaitFor(
            [&reads] { return reads.has_value(); }, SoundFileDecodeCheck::standardTimeLimitMilliseconds + 500))
            << row.name;
        EXPECT_EQ(*reads, row.reads) << row.name;
    }
}

// The chosen sound's name flips between a real sound and a FIFO while it is
// checked, again and again: whatever stands there as it is opened, the main
// thread never waits on it and each check answers within its time limit.
// Should a FIFO be opened for reading and wait, a guard opens it for writing
// after a while, so the test fails instead of hanging.
TEST(SoundFileDecodeCheckTest, ANameThatBecomesAFifoHoldsNothingUp)
{
    const testing::SoundFixtures sounds;
    ASSERT_TRUE(sounds.isReady()) << "sox did not make the fixtures";
    PulseAudioSoundFilePlayback playback;
    ASSERT_TRUE(playback.canPlaySounds());
    const QString chosen = QFileInfo(sounds.wav()).dir().filePath(QStringLiteral("chosen.wav"));
    const QByteArray chosenName = QFile::encodeName(chosen);
    const QByteArray flipping = chosenName + ".next";
    std::atomic<bool> isDone {false};
    std::thread flipper([&] {
        for (bool toFifo = false; !isDone.load(); toFifo = !toFifo) {
            ::unlink(flipping.constData());
            const QByteArray target = QFile::encodeName(toFifo ? sounds.fifo() : sounds.wav());
            if (::symlink(target.constData(), flipping.constData()) == 0) {
                ::rename(flipping.constData(), chosenName.constData());
            }
        }
    });
    std::atomic<bool> wasHeld {false};
    std::thread guard([&] {
        for (int waited = 0; !isDone.load() && waited < 3000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        while (!isDone.load()) {
            // Opening for writing lets a reader waiting in its open go on.
            const int writer = ::open(QFile::encodeName(sounds.fifo()).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                wasHeld = true;
                ::close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    QObject context;
    int answered = 0;
    constexpr int questions = 40;
    for (int i = 0; i < questions; ++i) {
        playback.checkReadable(chosen, &context, [&answered](bool) { ++answered; });
    }
    const bool allAnswered = QTest::qWaitFor([&answered] { return answered == questions; },
        questions * SoundFileDecodeCheck::standardTimeLimitMilliseconds + 5000);
    isDone = true;
    flipper.join();
    guard.join();
    EXPECT_TRUE(allAnswered) << answered << " of " << questions;
    EXPECT_FALSE(wasHeld) << "a FIFO in place of the sound was opened and waited on";
}

} // namespace
} // namespace larkspire
