/*
 * Builds the module's single reader on the first call and returns its address.
 */
#include "Platform/Linux/MovieModuleEntry.h"

#include "Platform/Linux/MovieModule/FfmpegMovieFiles.h"

extern "C" __attribute__((visibility("default"))) const larkspire::MovieFiles* larkspire_movie_files()
{
    static const larkspire::FfmpegMovieFiles movies;
    return &movies;
}
