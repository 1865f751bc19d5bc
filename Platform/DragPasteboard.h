#pragma once

// What the desktop's current drag offers, as far as the notch needs to know:
// whether it carries file addresses or an image and whether it is one of the
// program's own file-tray drags. Only the list of offered types is consulted, never the
// dragged content itself.

#include <QtGlobal>

namespace larkspire {

class DragPasteboard {
public:
    // The type the program's own file-tray drags add to what they offer.
    static constexpr const char* fileTrayItemType = "application/x-larkspire-file-tray-item";

    struct Offer {
        // "text/uri-list" is among the offered types.
        bool hasFileURLs = false;
        bool isFileTrayLocalDrag = false;
        // "image/png" or "image/tiff" is among the offered types.
        bool hasPNGImage = false;
        bool hasTIFFImage = false;
        bool operator==(const Offer&) const = default;
    };

    virtual ~DragPasteboard() = default;

    // Grows each time a drag takes over the desktop's drag selection, so a
    // caller can tell whether a new drag has begun since it last looked.
    virtual qint64 changeCount() = 0;
    // What the drag that holds the drag selection offers; nothing offered
    // when no drag holds it.
    virtual Offer currentOffer() = 0;

protected:
    DragPasteboard() = default;
    DragPasteboard(const DragPasteboard&) = default;
    DragPasteboard& operator=(const DragPasteboard&) = default;
};

} // namespace larkspire
