#include "Platform/Linux/SoundModule/QtMultimediaAudioPeakReader.h"

#include "Support/SoundFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace larkspire {
namespace {

// The Messages player reads a waveform on a plain thread of its own while the
// main thread goes on. The whole decoding, the decoder's messages included,
// belongs to the reading thread: here the main thread runs no events at all,
// so a read that leaves part of its work to it never ends (and in the program
// that part would run on the main thread while the reading thread frees the
// decoder).
TEST(QtMultimediaAudioPeakReaderTest, APlainThreadReadsAWholeFileWithoutTheMainThread)
{
    const testing::SoundFixtures sounds;
    ASSERT_TRUE(sounds.isReady()) << "sox did not make the fixtures";
    // WAV is decoded to whole numbers first and read again as floats; Vorbis
    // decodes to floats at once.
    for (const QString& file : {sounds.wav(), sounds.ogg()}) {
        SCOPED_TRACE(file.toStdString());
        std::atomic<bool> isCancelled {false};
        std::promise<AudioPeaks> reading;
        std::future<AudioPeaks> read = reading.get_future();
        std::thread reader([&] { reading.set_value(QtMultimediaAudioPeakReader().read(file, isCancelled)); });
        // The bound only ends a failing test: the 0.2 s file decodes at once.
        const bool hasEnded = read.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        isCancelled = true;
        reader.join();
        ASSERT_TRUE(hasEnded) << "the read waited for the main thread";
        const AudioPeaks peaks = read.get();
        EXPECT_EQ(peaks.error, QString());
        // 0.2 s at 44.1 kHz: three blocks, the last one part-filled.
        EXPECT_EQ(peaks.peaks.size(), 3);
    }
}

} // namespace
} // namespace larkspire
