#pragma once

#include "Platform/MovieFiles.h"

namespace larkspire {

// Reads no movie: no length, no picture.
class InactiveMovieFiles final : public MovieFiles {
public:
    std::optional<double> duration(const QString&) const override { return std::nullopt; }
    QImage frame(const QString&, double, QSize) const override { return {}; }
};

} // namespace larkspire
