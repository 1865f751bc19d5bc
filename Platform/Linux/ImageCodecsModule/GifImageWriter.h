#pragma once

// One image as a GIF of one frame by giflib, in at most 256 colours chosen by
// its median cut (Qt only reads GIF).

#include "Platform/ImageCodecs.h"

namespace larkspire {

class GifImageWriter {
public:
    GifImageWriter() = delete;

    static ImageCodecs::WriteResult write(const QImage& image, const QString& path);
};

} // namespace larkspire
