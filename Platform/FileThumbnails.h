#pragma once

// Preview images of files, as the desktop keeps them: `ready` gets the path of
// an image at least `pixelSize` pixels on its longer side (or the largest
// kept), made from the file as it is now. It is called on the main thread,
// at once when one is kept already, else once one was made; never when none
// can be made, or once `owner` is gone.
//
// Implementations: FreedesktopThumbnails (Linux: the shared thumbnail cache
// and the org.freedesktop.thumbnails.Thumbnailer1 service) and
// InactiveFileThumbnails (none).

#include <QObject>
#include <QString>

#include <functional>

namespace larkspire {

class FileThumbnails {
public:
    using Ready = std::function<void(const QString& imagePath)>;

    virtual ~FileThumbnails() = default;
    virtual void requestThumbnail(const QString& filePath, int pixelSize, const QObject* owner, Ready ready) = 0;

protected:
    FileThumbnails() = default;
    FileThumbnails(const FileThumbnails&) = default;
    FileThumbnails& operator=(const FileThumbnails&) = default;
};

} // namespace larkspire
