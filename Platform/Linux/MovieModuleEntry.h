#pragma once

// The one entry of the movie module, "larkspire-movie.so" (built from
// MovieModule/), which OnDemandMovieFiles loads on the first reading: the
// module's reader over FFmpeg's libraries, which lives as long as the program.

namespace larkspire {
class MovieFiles;
} // namespace larkspire

extern "C" const larkspire::MovieFiles* larkspire_movie_files();
