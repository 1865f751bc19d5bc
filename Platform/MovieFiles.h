#pragma once

// Reads movie files: their length and a still picture. Only local files of
// the QuickTime family (mov, mp4 and their kin) are opened; a playlist, a
// stream or any other container reads as no movie, so a planted file can make
// the reader open neither other files nor addresses. Reading blocks the
// calling thread: call it from a background queue. Thread-safe.
//
// Implementations: OnDemandMovieFiles (Linux: FFmpeg's libraries, from a
// module loaded on first use) and InactiveMovieFiles (reads nothing).

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace larkspire {

class MovieFiles {
public:
    virtual ~MovieFiles() = default;

    // The length in seconds; none when the file is no readable movie or its length is not positive.
    virtual std::optional<double> duration(const QString& path) const = 0;
    // The picture on show at `seconds`, scaled to fit `maxSize` (never
    // enlarged, the aspect kept); null when the movie has none there.
    virtual QImage frame(const QString& path, double seconds, QSize maxSize) const = 0;

protected:
    MovieFiles() = default;
    MovieFiles(const MovieFiles&) = default;
    MovieFiles& operator=(const MovieFiles&) = default;
};

} // namespace larkspire
