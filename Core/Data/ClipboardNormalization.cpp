#include "Core/Data/ClipboardNormalization.h"

#include <QCryptographicHash>
#include <QDir>

namespace larkspire {

QString ClipboardNormalization::normalizedText(const QString& text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized.trimmed();
}

QString ClipboardNormalization::standardizedPath(const QUrl& fileURL)
{
    return QDir::cleanPath(fileURL.toLocalFile());
}

QString ClipboardNormalization::normalizedRepresentation(const ClipboardPayload& payload)
{
    struct Visitor {
        QString operator()(const ClipboardText& text) const { return normalizedText(text.text); }
        QString operator()(const ClipboardLink& link) const { return link.url.toString(QUrl::FullyEncoded); }
        QString operator()(const ClipboardFile& file) const { return standardizedPath(file.fileURL); }
        QString operator()(const ClipboardImageReference& image) const
        {
            if (image.sourceURL) {
                return QStringLiteral("image:") + standardizedPath(*image.sourceURL);
            }
            if (image.thumbnailData) {
                return QStringLiteral("image:") + sha256Hex(*image.thumbnailData);
            }
            return QStringLiteral("image:%1x%2").arg(image.pixelWidth).arg(image.pixelHeight);
        }
    };
    return std::visit(Visitor {}, payload);
}

ClipboardContentKind ClipboardNormalization::kind(const ClipboardPayload& payload)
{
    struct Visitor {
        ClipboardContentKind operator()(const ClipboardText&) const { return ClipboardContentKind::text; }
        ClipboardContentKind operator()(const ClipboardLink&) const { return ClipboardContentKind::url; }
        ClipboardContentKind operator()(const ClipboardImageReference&) const { return ClipboardContentKind::image; }
        ClipboardContentKind operator()(const ClipboardFile&) const { return ClipboardContentKind::file; }
    };
    return std::visit(Visitor {}, payload);
}

QString ClipboardNormalization::sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace larkspire
