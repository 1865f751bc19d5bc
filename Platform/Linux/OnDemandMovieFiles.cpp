/*
 * Passes questions about movie files on to the service behind the module's entry, which is
 * resolved once and kept.
 */
#include "Platform/Linux/OnDemandMovieFiles.h"

#include "Platform/Linux/MovieModuleEntry.h"

namespace larkspire {

QString OnDemandMovieFiles::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-movie.so"));
}

OnDemandMovieFiles::OnDemandMovieFiles(QString modulePath) : module_(std::move(modulePath))
{
}

const MovieFiles* OnDemandMovieFiles::loaded() const
{
    // Threads that arrive during the first load wait here until it ends, so none of them reads
    // movies_ before it is set.
    std::call_once(resolving_, [this] {
        auto* entry = reinterpret_cast<decltype(&larkspire_movie_files)>(module_.entry("larkspire_movie_files"));
        movies_ = entry != nullptr ? entry() : nullptr;
    });
    return movies_;
}

std::optional<double> OnDemandMovieFiles::duration(const QString& path) const
{
    const MovieFiles* movies = loaded();
    return movies != nullptr ? movies->duration(path) : std::nullopt;
}

QImage OnDemandMovieFiles::frame(const QString& path, double seconds, QSize maxSize) const
{
    const MovieFiles* movies = loaded();
    // A null image is the answer without the module.
    return movies != nullptr ? movies->frame(path, seconds, maxSize) : QImage();
}

} // namespace larkspire
