/*
 * Renders a PDF's first page, working out its pixel size beforehand so that a page over the limit
 * is never rendered.
 */
#include "Platform/Linux/ImageCodecsModule/PdfFirstPage.h"

#include "Platform/ImageCodecs.h"

#include <QtMath>

#include <poppler-qt6.h>

#include <memory>

namespace larkspire {

namespace {

constexpr double dotsPerInch = 150;
constexpr double pointsPerInch = 72;

} // namespace

QImage PdfFirstPage::read(const QString& path, qint64 maxDecodedBytes)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked() || document->numPages() < 1) {
        return {};
    }
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page) {
        return {};
    }
    const QSizeF points = page->pageSizeF();
    // Page sizes are in points: 595 x 842 becomes 1239.6 x 1754.2 and is rounded up to 1240 x
    // 1755. The resolution must be the one given to renderToImage, or the limit would be checked
    // against another size.
    const QSize pixels(
        qCeil(points.width() * dotsPerInch / pointsPerInch), qCeil(points.height() * dotsPerInch / pointsPerInch));
    if (!ImageCodecs::fitsDecodedBytes(pixels, maxDecodedBytes)) {
        return {};
    }
    return page->renderToImage(dotsPerInch, dotsPerInch);
}

} // namespace larkspire
