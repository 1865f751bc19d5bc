#pragma once

// Whether a file is sound this system decodes: a regular file (OpenedSoundFile:
// a FIFO, a device or a link to one is refused, and never opened for reading)
// from which Qt Multimedia's decoder gets a first buffer of audio within the
// time limit. The decoding runs on `queue`, never on the asking thread, and
// stops at its first buffer, at the time limit or once `isClosing` is set; the
// answer comes on the main thread, a turn later at the earliest, at the time
// limit at the latest, and not at all once `context` is gone. Only where
// GStreamer has its playback elements.

#include "Foundation/SerialQueue.h"

#include <QString>

#include <atomic>
#include <functional>

class QObject;

namespace larkspire::SoundFileDecodeCheck {

constexpr int standardTimeLimitMilliseconds = 2000;

void check(const QString& file, QObject* context, std::function<void(bool decodes)> done, SerialQueue& queue,
    const std::atomic<bool>& isClosing, int timeLimitMilliseconds = standardTimeLimitMilliseconds);

} // namespace larkspire::SoundFileDecodeCheck
