/*
 * Returns one shared codecs object, built at the first call; C linkage keeps the symbol's name
 * plain for lookup.
 */
#include "Platform/Linux/ImageCodecsModuleEntry.h"

#include "Platform/Linux/ImageCodecsModule/LibraryImageCodecs.h"

extern "C" __attribute__((visibility("default"))) const larkspire::ImageCodecs* larkspire_image_codecs()
{
    static const larkspire::LibraryImageCodecs codecs;
    return &codecs;
}
