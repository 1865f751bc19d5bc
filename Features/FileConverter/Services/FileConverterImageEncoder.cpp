#include "Features/FileConverter/Services/FileConverterImageEncoder.h"

#include "Features/FileConverter/Services/FileConverterError.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>

#include <gif_lib.h>
#include <libheif/heif.h>
#include <poppler-qt6.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace larkspire {

namespace {

using Format = FileConverterOutputFormat;

const QString pngType = QStringLiteral("public.png");
const QString jpegType = QStringLiteral("public.jpeg");
const QString heicType = QStringLiteral("public.heic");
const QString webpType = QStringLiteral("org.webmproject.webp");
const QString avifType = QStringLiteral("public.avif");
const QString tiffType = QStringLiteral("public.tiff");
const QString gifType = QStringLiteral("com.compuserve.gif");
const QString bmpType = QStringLiteral("com.microsoft.bmp");
const QString pdfType = QStringLiteral("com.adobe.pdf");

// Qt's writer for each type it writes itself.
const QHash<QString, QByteArray>& qtWriterFormats()
{
    static const QHash<QString, QByteArray> formats {
        {pngType, "png"}, {jpegType, "jpeg"}, {webpType, "webp"}, {tiffType, "tiff"}, {bmpType, "bmp"}};
    return formats;
}

void initialiseLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        heif_init(nullptr);
        QImageReader::setAllocationLimit(FileConverterImageEncoder::allocationLimitMegabytes);
    });
}

constexpr qint64 allocationLimitBytes = qint64(FileConverterImageEncoder::allocationLimitMegabytes) * 1024 * 1024;

bool fitsAllocationLimit(const QSize& size)
{
    return size.isValid() && qint64(size.width()) * size.height() * 4 <= allocationLimitBytes;
}

QByteArray leadingBytes(const QString& path, qint64 count)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

// Page 1 of a PDF, at 150 dots per inch.
QImage readPdfPage(const QString& path)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked() || document->numPages() < 1) {
        return {};
    }
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page) {
        return {};
    }
    const QSizeF points = page->pageSizeF();
    if (!fitsAllocationLimit(QSize(qCeil(points.width() * 150 / 72), qCeil(points.height() * 150 / 72)))) {
        return {};
    }
    return page->renderToImage(150, 150);
}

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

// The primary image of a HEIC or AVIF file, which Qt cannot read; libheif applies its rotation and mirroring.
QImage readHeif(const QString& path)
{
    HeifContext context(heif_context_alloc());
    if (heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr).code
        != heif_error_Ok) {
        return {};
    }
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) {
        return {};
    }
    const HeifHandle handle(rawHandle);
    if (!fitsAllocationLimit(
            QSize(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())))) {
        return {};
    }
    heif_image* rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code
        != heif_error_Ok) {
        return {};
    }
    const HeifImage image(rawImage);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (pixels == nullptr) {
        return {};
    }
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    return QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
}

bool isHeif(const QString& path)
{
    const QByteArray head = leadingBytes(path, 64);
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(head.constData()), int(head.size()))
        == heif_filetype_yes_supported;
}

// The first image, upright.
QImage readFirstImage(const QString& path)
{
    if (leadingBytes(path, 5) == "%PDF-") {
        return readPdfPage(path);
    }
    if (isHeif(path)) {
        return readHeif(path);
    }
    QImageReader reader(path);
    // Orientations 2 to 8 turn and mirror the pixels; the written file carries no orientation of its own.
    reader.setAutoTransform(true);
    // A size the header does not tell is left to Qt's own limit, raised to the same.
    if (!reader.canRead() || (reader.size().isValid() && !fitsAllocationLimit(reader.size()))) {
        return {};
    }
    return reader.read();
}

void writeWithQt(
    const QImage& image, const QString& outputPath, const QByteArray& format, const std::optional<double>& lossyQuality)
{
    QImageWriter writer(outputPath, format);
    if (!writer.canWrite()) {
        throw FileConverterError::noImageWriter();
    }
    if (lossyQuality) {
        writer.setQuality(int(std::lround(*lossyQuality * 100)));
    }
    if (!writer.write(image)) {
        throw FileConverterError::imageNotEncoded();
    }
}

void writeHeif(const QImage& source, const QString& outputPath, heif_compression_format compression,
    const std::optional<double>& lossyQuality)
{
    HeifContext context(heif_context_alloc());
    heif_encoder* rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), compression, &rawEncoder).code != heif_error_Ok) {
        throw FileConverterError::noImageWriter();
    }
    const HeifEncoder encoder(rawEncoder);
    if (lossyQuality) {
        heif_encoder_set_lossy_quality(encoder.get(), int(std::lround(*lossyQuality * 100)));
    }
    const QImage pixels = source.convertToFormat(QImage::Format_RGBA8888);
    heif_image* rawImage = nullptr;
    if (heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGBA, &rawImage)
            .code
        != heif_error_Ok) {
        throw FileConverterError::imageNotEncoded();
    }
    const HeifImage image(rawImage);
    if (heif_image_add_plane(image.get(), heif_channel_interleaved, pixels.width(), pixels.height(), 8).code
        != heif_error_Ok) {
        throw FileConverterError::imageNotEncoded();
    }
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < pixels.height(); ++y) {
        std::memcpy(plane + qsizetype(y) * stride, pixels.constScanLine(y), size_t(pixels.width()) * 4);
    }
    if (heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, nullptr).code != heif_error_Ok
        || heif_context_write_to_file(context.get(), QFile::encodeName(outputPath).constData()).code != heif_error_Ok) {
        throw FileConverterError::imageNotEncoded();
    }
}

// One frame of at most 256 colours, chosen by giflib's median cut.
void writeGif(const QImage& source, const QString& outputPath)
{
    const QImage pixels = source.convertToFormat(QImage::Format_RGB888);
    const int width = pixels.width();
    const int height = pixels.height();
    const size_t count = size_t(width) * size_t(height);
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (int y = 0; y < height; ++y) {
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
        throw FileConverterError::imageNotEncoded();
    }
    int error = 0;
    GifFileType* file = EGifOpenFileName(QFile::encodeName(outputPath).constData(), false, &error);
    if (file == nullptr) {
        throw FileConverterError::noImageWriter();
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool written = map != nullptr && EGifPutScreenDesc(file, width, height, 8, 0, map) == GIF_OK
        && EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; written && y < height; ++y) {
        written = EGifPutLine(file, indices.data() + size_t(y) * size_t(width), width) == GIF_OK;
    }
    GifFreeMapObject(map);
    written = EGifCloseFile(file, &error) == GIF_OK && written;
    if (!written) {
        throw FileConverterError::imageNotEncoded();
    }
}

// One page the image's size, one point a pixel.
void writePdf(const QImage& image, const QString& outputPath)
{
    QPdfWriter writer(outputPath);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(image.size()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw FileConverterError::noImageWriter();
    }
    painter.drawImage(QRect(QPoint(0, 0), image.size()), image);
    if (!painter.end()) {
        throw FileConverterError::imageNotEncoded();
    }
}

} // namespace

const QSet<QString>& FileConverterImageEncoder::writableTypeIdentifiers()
{
    static const QSet<QString> writable = [] {
        initialiseLibraries();
        QSet<QString> types {gifType, pdfType};
        const QList<QByteArray> qtFormats = QImageWriter::supportedImageFormats();
        for (auto it = qtWriterFormats().begin(); it != qtWriterFormats().end(); ++it) {
            if (qtFormats.contains(it.value())) {
                types.insert(it.key());
            }
        }
        if (heif_have_encoder_for_format(heif_compression_HEVC) != 0) {
            types.insert(heicType);
        }
        if (heif_have_encoder_for_format(heif_compression_AV1) != 0) {
            types.insert(avifType);
        }
        return types;
    }();
    return writable;
}

FileConverterImageEncoding FileConverterImageEncoder::encoding(
    FileConverterOutputFormat format, const FileConverterConversionOptions& options)
{
    const std::optional<QString> type = imageTypeIdentifier(format);
    if (!type) {
        throw FileConverterError::notAnImageFormat();
    }
    return {*type, takesImageQuality(format) ? std::optional<double>(options.imageQuality) : std::nullopt};
}

void FileConverterImageEncoder::encodeImage(
    const QString& sourcePath, const QString& outputPath, const FileConverterImageEncoding& encoding)
{
    initialiseLibraries();
    const QImage image = readFirstImage(sourcePath);
    if (image.isNull()) {
        throw FileConverterError::unreadableImage();
    }
    if (const auto qtFormat = qtWriterFormats().find(encoding.typeIdentifier); qtFormat != qtWriterFormats().end()) {
        writeWithQt(image, outputPath, qtFormat.value(), encoding.lossyQuality);
    } else if (encoding.typeIdentifier == heicType) {
        writeHeif(image, outputPath, heif_compression_HEVC, encoding.lossyQuality);
    } else if (encoding.typeIdentifier == avifType) {
        writeHeif(image, outputPath, heif_compression_AV1, encoding.lossyQuality);
    } else if (encoding.typeIdentifier == gifType) {
        writeGif(image, outputPath);
    } else if (encoding.typeIdentifier == pdfType) {
        writePdf(image, outputPath);
    } else {
        throw FileConverterError::noImageWriter();
    }
}

} // namespace larkspire
