#include "ScreenshotImages.h"

#include "Shared/Runtime/ImageDecodeLimits.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include <sys/mman.h>

namespace larkspire {

namespace {

constexpr qint64 qtDefaultLimitBytes = 128LL * 1024 * 1024;
constexpr int sampleSide = 16;
constexpr int visibleAlpha = 9;
constexpr size_t hugePageBytes = 2 * 1024 * 1024;

struct PixelMapping {
    void* address;
    size_t length;
};

void unmapPixels(void* info)
{
    const auto* mapping = static_cast<PixelMapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// A blank picture whose pixels lie in memory the kernel may back with huge
// pages. A capture's tens of megabytes are otherwise faulted in 4 KiB at a
// time, which costs more than decoding them. Null when the picture is smaller
// than one huge page or the memory cannot be had; the reader then makes its own.
QImage imageOnHugePages(const QSize& size, QImage::Format format)
{
    const qsizetype bytesPerLine = QImage(size.width(), 1, format).bytesPerLine();
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    if (bytes < hugePageBytes) {
        return {};
    }
    const size_t length = (bytes + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
    void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) {
        return {};
    }
    madvise(address, length, MADV_HUGEPAGE);
    auto* mapping = new PixelMapping {address, length};
    QImage image(
        static_cast<uchar*>(address), size.width(), size.height(), bytesPerLine, format, &unmapPixels, mapping);
    if (image.isNull()) {
        unmapPixels(mapping);
    }
    return image;
}

QImage readWithin(QImageReader& reader)
{
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > ScreenshotImages::allocationLimitBytes()) {
        return {};
    }
    ImageDecodeLimits::applyProcessLimit();
    reader.setAutoTransform(true);
    // The decoders fill a picture handed to them when its size and format are theirs.
    QImage image = imageOnHugePages(size, reader.imageFormat());
    if (!reader.read(&image)) {
        return {};
    }
    return image;
}

} // namespace

bool ScreenshotImages::isValidPreviewImage(const QImage& image)
{
    return !image.isNull() && image.width() >= 2 && image.height() >= 2;
}

bool ScreenshotImages::isMeaningfulImage(const QImage& image, int minimumPixelSize)
{
    if (image.isNull() || image.width() < minimumPixelSize || image.height() < minimumPixelSize) {
        return false;
    }
    // A point sample of 16 by 16 costs the same for any size.
    const QImage sample = image.scaled(sampleSide, sampleSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < sampleSide; ++y) {
        const uchar* row = sample.constScanLine(y);
        for (int x = 0; x < sampleSide; ++x) {
            if (row[x * 4 + 3] >= visibleAlpha) {
                return true;
            }
        }
    }
    return false;
}

QImage ScreenshotImages::previewImage(const QImage& image, int maxPixelSize)
{
    if (image.isNull() || image.width() < 2 || image.height() < 2) {
        return {};
    }
    const double scale = std::min(double(maxPixelSize) / std::max(image.width(), image.height()), 1.0);
    const int width = std::max(1, int(std::lround(image.width() * scale)));
    const int height = std::max(1, int(std::lround(image.height() * scale)));
    if (width == image.width() && height == image.height()) {
        return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    }
    // A big picture is first thinned to twice the size, which keeps the smooth
    // pass as sharp at a small part of its cost.
    QImage source = image;
    if (image.width() > 4 * width && image.height() > 4 * height) {
        source = image.scaled(2 * width, 2 * height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

QImage ScreenshotImages::read(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return readWithin(reader);
}

QImage ScreenshotImages::decode(const QByteArray& data, const QByteArray& format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(true);
    return readWithin(reader);
}

qint64 ScreenshotImages::allocationLimitBytes()
{
    qint64 desktop = 0;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize virtualSize = screen->virtualSize() * screen->devicePixelRatio();
        desktop = qint64(virtualSize.width()) * virtualSize.height() * 4;
    }
    return std::max(desktop, qtDefaultLimitBytes);
}

} // namespace larkspire
