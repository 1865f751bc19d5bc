#pragma once

// The notch's drop targets as the drag-and-drop feature shows them: opened
// when a file drag comes near the notch, before the pointer is over it, and
// closed again once that drag has ended; files released over a zone are
// handed to them. Main thread only.

#include <QList>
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
