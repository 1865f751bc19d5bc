/*
 * Converts the first image of a source file to another image format. encoding() turns an output
 * format and the options into a type identifier with an optional quality, and encodeImage()
 * decodes the source, then picks Qt's writer, the codecs or the PDF writer by that identifier. The
 * two lookup tables drive both this choice and writableTypeIdentifiers(), so what is offered and
 * what is written stay in step. Failures leave as FileConverterError, and the only state that
 * changes after construction is the set of writable types, filled once.
 */
#include "Features/FileConverter/Services/FileConverterImageEncoder.h"

#include "Features/FileConverter/Services/FileConverterError.h"
#include "Platform/ImageCodecs.h"
#include "Shared/Runtime/ImageDecodeLimits.h"

#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace larkspire {

namespace {

// These strings must equal the identifiers in the output format table character for character. A
// type spelled differently there would drop out of the offered formats and reach the final throw
// in encodeImage().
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
    // Callers compare find() on one call with end() on another, which is valid only because each
    // call returns this same object.
    static const QHash<QString, QByteArray> formats {
        {pngType, "png"}, {jpegType, "jpeg"}, {webpType, "webp"}, {tiffType, "tiff"}, {bmpType, "bmp"}};
    return formats;
}

// The codecs' format for each type they write.
const QHash<QString, ImageCodecs::Format>& codecFormats()
{
    static const QHash<QString, ImageCodecs::Format> formats {{heicType, ImageCodecs::Format::heic},
        {avifType, ImageCodecs::Format::avif}, {gifType, ImageCodecs::Format::gif}};
    return formats;
}

// The cast comes before the multiplications so that they run in 64 bits; in int, a limit of 2048
// MB would overflow.
constexpr qint64 allocationLimitBytes = qint64(FileConverterImageEncoder::allocationLimitMegabytes) * 1024 * 1024;
static_assert(FileConverterImageEncoder::allocationLimitMegabytes <= ImageDecodeLimits::processMegabytes);

std::optional<int> percent(const std::optional<double>& lossyQuality)
{
    // Rounds instead of truncating: 0.29 * 100 is slightly below 29 in floating point and would
    // otherwise become 28.
    return lossyQuality ? std::optional<int>(int(std::lround(*lossyQuality * 100))) : std::nullopt;
}

// Qt's PNG writer takes its quality as the inverse of zlib's level, (100 - quality) × 9 / 91: 70 is level 2. On
// photographs zlib's default level 6 takes about four times as long for a file about 1 % smaller.
constexpr int pngFastDeflateQuality = 70;

void writeWithQt(
    const QImage& image, const QString& outputPath, const QByteArray& format, const std::optional<double>& lossyQuality)
{
    QImageWriter writer(outputPath, format);
    // Tells a missing writer or an output that cannot be opened from a failure during encoding,
    // which write() reports below.
    if (!writer.canWrite()) {
        throw FileConverterError::noImageWriter();
    }
    // PNG gets no lossy quality from encoding(), so it takes the branch below; TIFF and BMP match
    // neither and keep the writer's default.
    if (const std::optional<int> quality = percent(lossyQuality)) {
        writer.setQuality(*quality);
    } else if (format == "png") {
        writer.setQuality(pngFastDeflateQuality);
    }
    if (!writer.write(image)) {
        throw FileConverterError::imageNotEncoded();
    }
}

void writeWithCodecs(const ImageCodecs& codecs, const QImage& image, const QString& outputPath,
    ImageCodecs::Format format, const std::optional<double>& lossyQuality)
{
    switch (codecs.write(image, outputPath, format, percent(lossyQuality))) {
    case ImageCodecs::WriteResult::written:
        return;
    case ImageCodecs::WriteResult::cannotCreate:
        throw FileConverterError::noImageWriter();
    case ImageCodecs::WriteResult::cannotEncode:
        // Leaves the switch for the throw at the end, where a result without a case of its own
        // would end up too.
        break;
    }
    throw FileConverterError::imageNotEncoded();
}

// One page the image's size, one point a pixel.
void writePdf(const QImage& image, const QString& outputPath)
{
    QPdfWriter writer(outputPath);
    // At 72 dots per inch one painter unit is one point, so an 800-pixel-wide image fills an
    // 800-point page. At 1200 the same rectangle would be only 48 points wide.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(image.size()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw FileConverterError::noImageWriter();
    }
    painter.drawImage(QRect(QPoint(0, 0), image.size()), image);
    // Ended by hand because the painter's destructor could not report that finishing the PDF
    // failed.
    if (!painter.end()) {
        throw FileConverterError::imageNotEncoded();
    }
}

} // namespace

// Only a reference is kept, so the codecs must outlive the encoder.
FileConverterImageEncoder::FileConverterImageEncoder(const ImageCodecs& codecs) : codecs_(codecs)
{
}

const QSet<QString>& FileConverterImageEncoder::writableTypeIdentifiers() const
{
    // The set is not changed after this block, so threads may read the returned reference without
    // a lock. If the block throws, the next caller runs it again.
    std::call_once(asking_, [this] {
        writable_.insert(pdfType);
        const QList<QByteArray> qtFormats = QImageWriter::supportedImageFormats();
        for (auto it = qtWriterFormats().begin(); it != qtWriterFormats().end(); ++it) {
            if (qtFormats.contains(it.value())) {
                writable_.insert(it.key());
            }
        }
        for (auto it = codecFormats().begin(); it != codecFormats().end(); ++it) {
            if (codecs_.canWrite(it.value())) {
                writable_.insert(it.key());
            }
        }
    });
    return writable_;
}

FileConverterImageEncoding FileConverterImageEncoder::encoding(
    FileConverterOutputFormat format, const FileConverterConversionOptions& options)
{
    const std::optional<QString> type = imageTypeIdentifier(format);
    if (!type) {
        throw FileConverterError::notAnImageFormat();
    }
    // With an image quality of 0.8, JPEG gives {"public.jpeg", 0.8}, written as 80, while PNG
    // gives {"public.png", none}.
    return {*type, takesImageQuality(format) ? std::optional<double>(options.imageQuality) : std::nullopt};
}

// The first image, upright.
QImage FileConverterImageEncoder::readFirstImage(const QString& path) const
{
    // Any image the codecs return ends the search, even a null one; Qt is tried only when they
    // return nothing.
    if (std::optional<QImage> image = codecs_.readFirstImage(path, allocationLimitBytes)) {
        return *std::move(image);
    }
    ImageDecodeLimits::applyProcessLimit();
    QImageReader reader(path);
    // Orientations 2 to 8 turn and mirror the pixels; the written file carries no orientation of its own.
    reader.setAutoTransform(true);
    // A size the header does not tell is left to Qt's own limit, raised to the same.
    if (!reader.canRead()
        || (reader.size().isValid() && !ImageCodecs::fitsDecodedBytes(reader.size(), allocationLimitBytes))) {
        // A null image stands for every read failure; encodeImage() turns it into the unreadable
        // image error.
        return {};
    }
    return reader.read();
}

void FileConverterImageEncoder::encodeImage(
    const QString& sourcePath, const QString& outputPath, const FileConverterImageEncoding& encoding) const
{
    // Decoded before any writer opens the output, so an unreadable source creates no output file.
    const QImage image = readFirstImage(sourcePath);
    if (image.isNull()) {
        throw FileConverterError::unreadableImage();
    }
    if (const auto qtFormat = qtWriterFormats().find(encoding.typeIdentifier); qtFormat != qtWriterFormats().end()) {
        writeWithQt(image, outputPath, qtFormat.value(), encoding.lossyQuality);
    } else if (const auto codecFormat = codecFormats().find(encoding.typeIdentifier);
        codecFormat != codecFormats().end()) {
        writeWithCodecs(codecs_, image, outputPath, codecFormat.value(), encoding.lossyQuality);
    } else if (encoding.typeIdentifier == pdfType) {
        writePdf(image, outputPath);
    } else {
        throw FileConverterError::noImageWriter();
    }
}

} // namespace larkspire
