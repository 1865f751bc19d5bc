#pragma once

// Whether a file is sound this system decodes: a regular file (a FIFO or a
// device would block the decoder, a folder is no sound) from which Qt
// Multimedia's decoder gets a first buffer of audio within the time limit.
// Waits for the answer in a local event loop. Main thread only, and only
// where GStreamer has its playback elements.

#include <QString>

namespace larkspire::SoundFileDecodeCheck {

constexpr int standardTimeLimitMilliseconds = 2000;

bool decodes(const QString& file, int timeLimitMilliseconds = standardTimeLimitMilliseconds);

} // namespace larkspire::SoundFileDecodeCheck
