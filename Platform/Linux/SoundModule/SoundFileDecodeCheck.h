#pragma once

// Whether a file is sound this system decodes: a regular file (a FIFO or a
// device would block the decoder, a folder is no sound) from which Qt
// Multimedia's decoder gets a first buffer of audio within the time limit.
// The answer comes from the event loop, a turn later at the earliest; the
// decoder belongs to the asking context and goes with it, unanswered. Main
// thread only, and only where GStreamer has its playback elements.

#include <QString>

#include <functional>

class QObject;

namespace larkspire::SoundFileDecodeCheck {

constexpr int standardTimeLimitMilliseconds = 2000;

void check(const QString& file, QObject* context, std::function<void(bool decodes)> done,
    int timeLimitMilliseconds = standardTimeLimitMilliseconds);

} // namespace larkspire::SoundFileDecodeCheck
