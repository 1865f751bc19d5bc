#pragma once

// Movie files read by the movie module, loaded on the first reading rather
// than at start-up (FFmpeg's libraries cost the program megabytes). Without
// the module no movie reads. Thread-safe.

#include "Platform/Linux/OnDemandModule.h"
#include "Platform/MovieFiles.h"

#include <mutex>

namespace larkspire {

class OnDemandMovieFiles final : public MovieFiles {
public:
    // "larkspire-movie.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandMovieFiles(QString modulePath = moduleBesideProgram());

    std::optional<double> duration(const QString& path) const override;
    QImage frame(const QString& path, double seconds, QSize maxSize) const override;

private:
    const MovieFiles* loaded() const;

    mutable OnDemandModule module_;
    mutable std::once_flag resolving_;
    mutable const MovieFiles* movies_ = nullptr;
};

} // namespace larkspire
