#pragma once

// The notch's drop targets as the drag-and-drop feature shows them: opened
// when a file drag comes near the notch or enters its drop overlay, told the
// zone under the pointer, and closed again once that drag has ended; files
// released over a zone are handed to them. Main thread only.

#include <QList>
#include <QString>
#include <QUrl>

namespace larkspire {

class NotchDropTargeting {
public:
    virtual ~NotchDropTargeting() = default;

    virtual bool isTargeted() const = 0;
    // Opens the drop targets for the drag that approaches.
    virtual void beginTargeting() = 0;
    // Closes them after the drag ended: no longer targeted, no file dragged,
    // and the next drop-target reset is not suppressed.
    virtual void endTargeting() = 0;
    // The drop overlay's view: an acceptable drag is over the notch (true) or
    // left it, dropped or carries nothing acceptable (false).
    virtual void setTargeted(bool isTargeted) = 0;
    // The zone under the pointer ("airDrop", "tray"), empty over none.
    virtual void setTargetedDropTarget(const QString& zone) = 0;
    // Local files released over the file tray's zone; true when the tray took them.
    virtual bool handleTrayDrop(const QList<QUrl>& files) = 0;
    // Local files released over the AirDrop zone; true when sharing them started.
    virtual bool handlePasteboardDrop(const QList<QUrl>& files) = 0;

protected:
    NotchDropTargeting() = default;
    NotchDropTargeting(const NotchDropTargeting&) = default;
    NotchDropTargeting& operator=(const NotchDropTargeting&) = default;
};

} // namespace larkspire
