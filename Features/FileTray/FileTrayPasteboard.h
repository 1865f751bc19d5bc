#pragma once

// What a drag out of the tray or the basket carries: the files as
// "text/uri-list" and the private type "application/x-larkspire-file-tray-item"
// (one byte, 0x01), by which the notch's own drop targets know the drag
// started in the tray and leave it alone.

#include <QList>
#include <QUrl>

#include <memory>

class QMimeData;

namespace larkspire {

class FileTrayPasteboard {
public:
    FileTrayPasteboard() = delete;

    static QByteArray localDragMarker() { return QByteArray(1, '\x01'); }
    // The files' URLs, standardised.
    static std::unique_ptr<QMimeData> mimeData(const QList<QUrl>& files);
    // Whether the data marks a drag that started in the tray.
    static bool isFileTrayLocalDrag(const QMimeData& data);
};

} // namespace larkspire
