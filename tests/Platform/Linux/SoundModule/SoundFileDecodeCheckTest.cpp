#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"
#include "Platform/Linux/SoundModule/PulseAudioSoundFilePlayback.h"

#include "Support/SoundFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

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
             Case {"a missing file", sounds.missing(), false}, Case {"no path", QString(), false}}) {
        QObject context;
        bool posted = false;
        QMetaObject::invokeMethod(
            &context, [&posted] { posted = true; }, Qt::QueuedConnection);
        std::optional<bool> reads;
        playback.checkReadable(row.file, &context, [&reads](bool answer) { reads = answer; });
        EXPECT_FALSE(posted || reads) << row.name << ": nothing runs inside the call";
        ASSERT_TRUE(QTest::qWaitFor(
            [&reads] { return reads.has_value(); }, SoundFileDecodeCheck::standardTimeLimitMilliseconds + 500))
            << row.name;
        EXPECT_EQ(*reads, row.reads) << row.name;
    }
}

} // namespace
} // namespace larkspire
