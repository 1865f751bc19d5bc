/*
 * Writes an image as a single-frame GIF. The pixels are split into three colour planes, which
 * giflib reduces to a palette and one index per pixel; the palette and the rows of indices are
 * then written in the order the format demands. Quantizing comes before the file is opened, so an
 * image that fails there leaves the path untouched.
 */
#include "Platform/Linux/ImageCodecsModule/GifImageWriter.h"

#include <QFile>

#include <gif_lib.h>

#include <vector>

namespace larkspire {

ImageCodecs::WriteResult GifImageWriter::write(const QImage& source, const QString& path)
{
    // A GIF stores its sides in 16 bits: a larger one would be written wrapped round, a corrupt file.
    constexpr int largestSide = 65535;
    if (source.isNull() || source.width() > largestSide || source.height() > largestSide) {
        return ImageCodecs::WriteResult::cannotEncode;
    }
    const QImage pixels = source.convertToFormat(QImage::Format_RGB888);
    const int width = pixels.width();
    const int height = pixels.height();
    // Multiplied as size_t: 65535 x 65535 is 4294836225, too large for an int.
    const size_t count = size_t(width) * size_t(height);
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (int y = 0; y < height; ++y) {
        // Fetched line by line because QImage pads its lines to 4 bytes: 5 pixels take 15 bytes in
        // a line of 16. The planes have no padding.
        const uchar* line = pixels.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            red[at] = line[x * 3];
            green[at] = line[x * 3 + 1];
            blue[at] = line[x * 3 + 2];
        }
    }
    int colourCount = 256;
    std::vector<GifColorType> colours(256);
    if (GifQuantizeBuffer(unsigned(width), unsigned(height), &colourCount, red.data(), green.data(), blue.data(),
            indices.data(), colours.data())
        != GIF_OK) {
        return ImageCodecs::WriteResult::cannotEncode;
    }
    int error = 0;
    GifFileType* file = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (file == nullptr) {
        return ImageCodecs::WriteResult::cannotCreate;
    }
    // giflib accepts only a power of two as the map size, so all 256 entries are passed even if
    // fewer colours were used.
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // The steps depend on each other, and the first failure skips the rest. The image has no map
    // of its own and uses the screen's.
    bool written = map != nullptr && EGifPutScreenDesc(file, width, height, 8, 0, map) == GIF_OK
        && EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; written && y < height; ++y) {
        written = EGifPutLine(file, indices.data() + size_t(y) * size_t(width), width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close stands left of the && so that it also runs after a failure; it releases the file
    // and can itself fail.
    written = EGifCloseFile(file, &error) == GIF_OK && written;
    return written ? ImageCodecs::WriteResult::written : ImageCodecs::WriteResult::cannotEncode;
}

} // namespace larkspire
