/*
 * Reduces a drag's data to a few flags and puts them through one rule, so that a drag over the
 * basket and one seen elsewhere are judged alike.
 */
#include "Features/FileShelf/Basket/BasketDropAcceptance.h"

#include <QMimeData>

#include <algorithm>

namespace larkspire {

bool BasketDropAcceptance::accepts(const DragPasteboard::Offer& offer)
{
    return !offer.isFileTrayLocalDrag && (offer.hasFileURLs || offer.hasPNGImage || offer.hasTIFFImage);
}

DragPasteboard::Offer BasketDropAcceptance::offerOf(const QMimeData& data)
{
    // One local file among the addresses is enough; web addresses alone do not count as files.
    const bool hasLocalFile = std::ranges::any_of(data.urls(), [](const QUrl& url) { return url.isLocalFile(); });
    return {.hasFileURLs = hasLocalFile,
        .isFileTrayLocalDrag = data.hasFormat(QLatin1String(DragPasteboard::fileTrayItemType)),
        .hasPNGImage = data.hasFormat(QLatin1String(pngType)),
        .hasTIFFImage = data.hasFormat(QLatin1String(tiffType))};
}

bool BasketDropAcceptance::accepts(const QMimeData& data)
{
    return accepts(offerOf(data));
}

} // namespace larkspire
