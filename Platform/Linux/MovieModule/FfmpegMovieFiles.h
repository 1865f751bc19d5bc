#pragma once

// Movie files read with FFmpeg's libraries: opened as "file:" URLs with the
// file protocol alone allowed and the QuickTime demuxer alone allowed, so that
// a playlist or a reference movie opens nothing else.

#include "Platform/MovieFiles.h"

namespace larkspire {

class FfmpegMovieFiles final : public MovieFiles {
public:
    // FFmpeg's own messages are silenced: unreadable movies are an answer here, not a fault.
    FfmpegMovieFiles();

    std::optional<double> duration(const QString& path) const override;
    // The first picture at or after `seconds`; the last one when the movie ends before.
    QImage frame(const QString& path, double seconds, QSize maxSize) const override;
};

} // namespace larkspire
