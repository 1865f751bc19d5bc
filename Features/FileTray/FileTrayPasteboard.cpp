/*
 * Builds a drag's payload, the standardised file URLs plus a private marker format, and recognises
 * such a drag again. The caller owns the returned data.
 */
#include "FileTrayPasteboard.h"

#include "FileTrayItem.h"

#include "Platform/DragPasteboard.h"

#include <QMimeData>

namespace larkspire {

std::unique_ptr<QMimeData> FileTrayPasteboard::mimeData(const QList<QUrl>& files)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    urls.reserve(files.size());
    for (const QUrl& file : files) {
        urls.append(standardizedFileURL(file));
    }
    data->setUrls(urls);
    data->setData(QString::fromLatin1(DragPasteboard::fileTrayItemType), localDragMarker());
    return data;
}

bool FileTrayPasteboard::isFileTrayLocalDrag(const QMimeData& data)
{
    // Only the format's presence counts; the marker byte is not read.
    return data.hasFormat(QString::fromLatin1(DragPasteboard::fileTrayItemType));
}

} // namespace larkspire
