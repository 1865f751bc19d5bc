/*
 * Directs each request to the code for its format. Reading goes by the file's first bytes and not
 * by its name, while writing goes by the format the caller gives. The constructor initialises
 * libheif, so an object of this class must exist before HeifImages is used.
 */
#include "Platform/Linux/ImageCodecsModule/LibraryImageCodecs.h"

#include "Platform/Linux/ImageCodecsModule/GifImageWriter.h"
#include "Platform/Linux/ImageCodecsModule/HeifImages.h"
#include "Platform/Linux/ImageCodecsModule/PdfFirstPage.h"

#include <QFile>

namespace larkspire {

namespace {

// Gives fewer bytes for a shorter file and none for one that cannot be opened.
QByteArray leadingBytes(const QString& path, qint64 count)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

} // namespace

LibraryImageCodecs::LibraryImageCodecs()
{
    HeifImages::initialise();
}

bool LibraryImageCodecs::canWrite(Format format) const
{
    switch (format) {
    case Format::heic:
        return HeifImages::canWrite(HeifImages::Compression::hevc);
    case Format::avif:
        return HeifImages::canWrite(HeifImages::Compression::av1);
    case Format::gif:
        return true;
    }
    return false;
}

// An empty optional means that the content is neither PDF nor supported HEIF; a null image inside
// the optional means that the format was recognised but reading failed or exceeded the limit.
std::optional<QImage> LibraryImageCodecs::readFirstImage(const QString& path, qint64 maxDecodedBytes) const
{
    const QByteArray head = leadingBytes(path, HeifImages::headerBytes);
    if (head.startsWith("%PDF-")) {
        return PdfFirstPage::read(path, maxDecodedBytes);
    }
    if (HeifImages::isHeif(head)) {
        return HeifImages::read(path, maxDecodedBytes);
    }
    return std::nullopt;
}

ImageCodecs::WriteResult LibraryImageCodecs::write(
    const QImage& image, const QString& path, Format format, std::optional<int> quality) const
{
    switch (format) {
    case Format::heic:
        return HeifImages::write(image, path, HeifImages::Compression::hevc, quality);
    case Format::avif:
        return HeifImages::write(image, path, HeifImages::Compression::av1, quality);
    case Format::gif:
        // GIF has no quality setting here, so the caller's value is ignored.
        return GifImageWriter::write(image, path);
    }
    // Reached only with a value outside the enumeration.
    return WriteResult::cannotCreate;
}

} // namespace larkspire
