/*
 * Makes small pictures of image files with Qt's reader and of videos through a child process.
 * video() has the thumbnailer write one frame into a temporary folder and passes that file to
 * image(), so size check and scaling are the same for both. Each failure on the way ends in a null
 * image.
 */
#include "Shared/Runtime/ThumbnailImages.h"

#include "Shared/Runtime/ImageDecodeLimits.h"

#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace larkspire::ThumbnailImages {

namespace {

// The smallest size of the picture's shape that covers `target`.
QSize coveringSize(const QSize& picture, const QSize& target)
{
    if (picture.isEmpty()) {
        return target;
    }
    // A 4000 x 3000 picture for a target of 100 x 100 becomes 133 x 100.
    return picture.scaled(target, Qt::KeepAspectRatioByExpanding);
}

} // namespace

QImage image(const QString& path, const QSize& size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize shape = reader.size();
    // Checked before any pixel is decoded; 8192 x 8192 at four bytes a pixel is exactly the 256
    // MiB allowed.
    if (shape.isValid() && !ImageDecodeLimits::declaresSizeWithin(reader, ImageDecodeLimits::ordinaryBytes)) {
        return {};
    }
    // size() gives the stored shape. A quarter turn shows 4000 x 3000 as 3000 x 4000, and the
    // target is meant for the shown shape. The flag is also part of the 270 degree rotation.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
        shape.transpose();
    }
    // A picture within the target on both sides is read at its own size.
    if (shape.isValid() && (shape.width() > size.width() || shape.height() > size.height())) {
        const QSize scaled = coveringSize(shape, size);
        // The reader scales before it rotates.
        reader.setScaledSize(
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? scaled.transposed() : scaled);
    }
    return reader.read();
}

QImage video(const QString& path, const QSize& size, int timeoutMs)
{
    const QFileInfo file(path);
    QTemporaryDir scratch;
    if (!file.isFile() || !scratch.isValid()) {
        return {};
    }
    const QString output = scratch.filePath(QStringLiteral("frame.png"));
    QProcess thumbnailer;
    thumbnailer.setStandardOutputFile(QProcess::nullDevice());
    thumbnailer.setStandardErrorFile(QProcess::nullDevice());
    thumbnailer.start(QStringLiteral("ffmpegthumbnailer"),
        {QStringLiteral("-i"), file.absoluteFilePath(), QStringLiteral("-o"), output, QStringLiteral("-s"),
            QString::number(std::max(size.width(), size.height())), QStringLiteral("-c"), QStringLiteral("png")});
    if (!thumbnailer.waitForStarted(timeoutMs)) {
        return {};
    }
    if (!thumbnailer.waitForFinished(timeoutMs)) {
        thumbnailer.kill();
        // Gives the killed child time to end before its QProcess and the folder it writes to are
        // destroyed.
        thumbnailer.waitForFinished(1000);
        return {};
    }
    if (thumbnailer.exitStatus() != QProcess::NormalExit || thumbnailer.exitCode() != 0) {
        return {};
    }
    // Must be read before returning, as the folder is removed together with scratch.
    return image(output, size);
}

} // namespace larkspire::ThumbnailImages
