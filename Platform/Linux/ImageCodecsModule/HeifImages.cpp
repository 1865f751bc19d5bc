/*
 * Reads and writes HEIF-family files through libheif's C interface. Reading goes from file to
 * context, to the primary image's handle, to decoded pixels, with the size limit applied at the
 * handle. Writing picks an encoder, copies the source into a library image, encodes it into the
 * context and only then writes the file. Both sides use interleaved RGBA, which matches QImage's
 * RGBA8888 byte for byte.
 */
#include "Platform/Linux/ImageCodecsModule/HeifImages.h"

#include <QFile>

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace larkspire {

namespace {

using WriteResult = ImageCodecs::WriteResult;

// These deleters let unique_ptr release the C objects, so the early returns in read and write need
// no clean-up of their own. The library fills a raw pointer, which is wrapped as soon as the call
// has succeeded.
struct HeifContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct HeifEncoderDeleter {
    void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};
using HeifContext = std::unique_ptr<heif_context, HeifContextDeleter>;
using HeifHandle = std::unique_ptr<heif_image_handle, HeifHandleDeleter>;
using HeifImage = std::unique_ptr<heif_image, HeifImageDeleter>;
using HeifEncoder = std::unique_ptr<heif_encoder, HeifEncoderDeleter>;

heif_compression_format libraryCompression(HeifImages::Compression compression)
{
    return compression == HeifImages::Compression::hevc ? heif_compression_HEVC : heif_compression_AV1;
}

bool succeeded(const heif_error& error)
{
    return error.code == heif_error_Ok;
}

} // namespace

void HeifImages::initialise()
{
    heif_init(nullptr);
}

bool HeifImages::canWrite(Compression compression)
{
    return heif_have_encoder_for_format(libraryCompression(compression)) != 0;
}

// Only a file that libheif says it can decode counts; one it recognises but does not support gives
// false.
bool HeifImages::isHeif(const QByteArray& leadingBytes)
{
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(leadingBytes.constData()), int(leadingBytes.size()))
        == heif_filetype_yes_supported;
}

QImage HeifImages::read(const QString& path, qint64 maxDecodedBytes)
{
    const HeifContext context(heif_context_alloc());
    if (!succeeded(heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr))) {
        return {};
    }
    heif_image_handle* rawHandle = nullptr;
    if (!succeeded(heif_context_get_primary_image_handle(context.get(), &rawHandle))) {
        return {};
    }
    const HeifHandle handle(rawHandle);
    // The handle knows the size before anything is decoded, so an oversized image is refused
    // before its pixels are allocated.
    const QSize size(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
    if (!ImageCodecs::fitsDecodedBytes(size, maxDecodedBytes)) {
        return {};
    }
    heif_image* rawImage = nullptr;
    if (!succeeded(
            heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr))) {
        return {};
    }
    const HeifImage image(rawImage);
    // Bytes from one row to the next, which may be more than width * 4; it is passed on to QImage
    // for that reason.
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (pixels == nullptr) {
        return {};
    }
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    // The inner QImage only borrows the library's memory, which is released when this function
    // returns, so a deep copy is handed out.
    return QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
}

WriteResult HeifImages::write(
    const QImage& source, const QString& path, Compression compression, std::optional<int> quality)
{
    const HeifContext context(heif_context_alloc());
    heif_encoder* rawEncoder = nullptr;
    // Without an encoder for the compression the result is cannotCreate; the failures further down
    // give cannotEncode, a file that cannot be written among them.
    if (!succeeded(heif_context_get_encoder_for_format(context.get(), libraryCompression(compression), &rawEncoder))) {
        return WriteResult::cannotCreate;
    }
    const HeifEncoder encoder(rawEncoder);
    // Without a quality the encoder keeps its own default.
    if (quality) {
        heif_encoder_set_lossy_quality(encoder.get(), *quality);
    }
    const QImage pixels = source.convertToFormat(QImage::Format_RGBA8888);
    heif_image* rawImage = nullptr;
    if (!succeeded(heif_image_create(
            pixels.width(), pixels.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGBA, &rawImage))) {
        return WriteResult::cannotEncode;
    }
    const HeifImage image(rawImage);
    if (!succeeded(heif_image_add_plane(image.get(), heif_channel_interleaved, pixels.width(), pixels.height(), 8))) {
        return WriteResult::cannotEncode;
    }
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < pixels.height(); ++y) {
        // Copied row by row because the two images may pad their rows differently; only the width
        // * 4 bytes of pixels are taken. The offset is computed in qsizetype so that a large image
        // does not overflow an int.
        std::memcpy(plane + qsizetype(y) * stride, pixels.constScanLine(y), size_t(pixels.width()) * 4);
    }
    // Encoding only fills the context; the file is written by the second call, which is skipped if
    // encoding fails.
    if (!succeeded(heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, nullptr))
        || !succeeded(heif_context_write_to_file(context.get(), QFile::encodeName(path).constData()))) {
        return WriteResult::cannotEncode;
    }
    return WriteResult::written;
}

} // namespace larkspire
