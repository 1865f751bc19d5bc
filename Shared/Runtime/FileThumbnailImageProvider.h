#pragma once

// Thumbnails of files for the views, made off the main thread:
// "image://fileThumbnail/image/<path>" and "image://fileThumbnail/video/<path>"
// (the path percent-encoded) at the requested size (33 x 33 when none is
// asked for). A file that cannot be read gives an empty image, so the view
// keeps its placeholder.

#include <QQuickAsyncImageProvider>

namespace larkspire {

class FileThumbnailImageProvider final : public QQuickAsyncImageProvider {
public:
    static QString providerID() { return QStringLiteral("fileThumbnail"); }

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

} // namespace larkspire
