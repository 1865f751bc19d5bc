#pragma once

// What the basket takes from a drag: file addresses, a PNG or a TIFF image,
// and never a drag that began in the program's own file tray or basket.

#include "Platform/DragPasteboard.h"

class QMimeData;

namespace larkspire {

struct BasketDropAcceptance {
    static constexpr const char* pngType = "image/png";
    static constexpr const char* tiffType = "image/tiff";

    // What another application's drag offers, judged from its types alone.
    static bool accepts(const DragPasteboard::Offer& offer);
    // A drag over the basket itself.
    static bool accepts(const QMimeData& data);
    static DragPasteboard::Offer offerOf(const QMimeData& data);
};

} // namespace larkspire
