#pragma once

// Page 1 of a PDF by Poppler, at 150 dots per inch.

#include <QImage>
#include <QString>

namespace larkspire {

class PdfFirstPage {
public:
    PdfFirstPage() = delete;

    // Null for a locked or empty document, or a page that would take more than `maxDecodedBytes`.
    static QImage read(const QString& path, qint64 maxDecodedBytes);
};

} // namespace larkspire
