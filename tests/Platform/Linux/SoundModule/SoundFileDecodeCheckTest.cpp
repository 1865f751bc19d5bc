#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"
#include "Platform/Linux/SoundModule/QtMultimediaSoundFilePlayback.h"

#include "Support/SoundFixtures.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// What the decoder is asked about a chosen sound: real sound reads, everything
// else is refused at once, and nothing hangs (a FIFO would block an open).
TEST(SoundFileDecodeCheckTest, OnlyRegularFilesOfDecodableSoundRead)
{
    const testing::SoundFixtures sounds;
    ASSERT_TRUE(sounds.isReady()) << "sox did not make the fixtures";
    QtMultimediaSoundFilePlayback playback;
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
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(playback.canRead(row.file), row.reads) << row.name;
        EXPECT_LT(clock.elapsed(), SoundFileDecodeCheck::standardTimeLimitMilliseconds + 500) << row.name;
    }
}

} // namespace
} // namespace larkspire
