#pragma once

// Thumbnails of files for the views, decoded off the main thread at the size
// they are shown at: "image://fileThumbnail/image/<path>" and
// "image://fileThumbnail/video/<path>" (the path percent-encoded) at the
// requested size (33 x 33 when none is asked for). Attachments show their
// files through it, downloads the image the desktop keeps of theirs. A file
// that cannot be read gives an empty image, so the view keeps its placeholder.

#include <QQuickAsyncImageProvider>

namespace larkspire {

class FileThumbnailImageProvider final : public QQuickAsyncImageProvider {
public:
    enum class Kind { image, video };

    static QString providerID() { return QStringLiteral("fileThumbnail"); }
    // The image source of the file's thumbnail.
    static QString source(Kind kind, const QString& filePath);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

} // namespace larkspire
