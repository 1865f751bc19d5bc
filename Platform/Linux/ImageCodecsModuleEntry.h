#pragma once

// The one entry of the image codecs module, "larkspire-imagecodecs.so" (built
// from ImageCodecsModule/), which OnDemandImageCodecs loads on first use: the
// module's codecs over libheif, giflib and Poppler, which live as long as the
// program.

namespace larkspire {
class ImageCodecs;
} // namespace larkspire

extern "C" const larkspire::ImageCodecs* larkspire_image_codecs();
