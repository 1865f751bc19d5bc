/*
 * Builds one clipboard item from MIME data. item() tries the readers in order of precedence,
 * passes the text from string() on to url() so that a text which is a whole link becomes a link,
 * and hashes the chosen payload. Nothing is kept between calls; a format that yields nothing
 * usable ends in nullopt.
 */
#include "ClipboardNormalizer.h"

#include "ClipboardImageReader.h"
#include "RichTextFormatReader.h"

#include "Core/Data/ClipboardNormalization.h"
#include "Foundation/Logging.h"

#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardNormalizer, "larkspire.feature.clipboard")

namespace {

const QString plainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");
const QString plainText = QStringLiteral("text/plain");
const QString html = QStringLiteral("text/html");
const QString rtf = QStringLiteral("text/rtf");
const QString richTextFormat = QStringLiteral("application/rtf");
// What file managers of GNOME and its relatives offer beside the URI list.
const QString gnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");

bool offersRichText(const QMimeData& data)
{
    return data.hasFormat(rtf) || data.hasFormat(richTextFormat) || data.hasFormat(html);
}

bool isOverCap(qsizetype bytes)
{
    // The cap is inclusive: 1048576 bytes pass, 1048577 do not.
    if (bytes <= ClipboardNormalizer::maximumTextBytes) {
        return false;
    }
    qCWarning(lcClipboardNormalizer) << "Skipping a copied text of" << bytes << "bytes, over the limit of"
                                     << ClipboardNormalizer::maximumTextBytes;
    return true;
}

std::optional<QString> decodedText(const QByteArray& bytes)
{
    // Checked before decoding, so an oversized copy costs no conversion.
    if (isOverCap(bytes.size())) {
        return std::nullopt;
    }
    // Stateless makes a sequence cut off at the end count as an error; otherwise the decoder would
    // hold it back, waiting for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        qCWarning(lcClipboardNormalizer) << "Skipping a copied text that is not valid UTF-8";
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<QUrl> ClipboardNormalizer::fileURL(const QMimeData& data)
{
    // The first local file wins; further files of a multiple selection are not captured.
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            return url;
        }
    }
    if (data.hasFormat(gnomeCopiedFiles)) {
        // "copy" or "cut", then one URI a line.
        const QList<QByteArray> lines = data.data(gnomeCopiedFiles).split('\n');
        // Starts at 1 to pass over the verb line. Trimming removes a carriage return left by the
        // split, and an empty line gives a URL that is not local.
        for (qsizetype index = 1; index < lines.size(); ++index) {
            const QUrl url(QString::fromUtf8(lines[index].trimmed()));
            if (url.isLocalFile()) {
                return url;
            }
        }
    }
    return std::nullopt;
}

std::optional<QUrl> ClipboardNormalizer::url(const QMimeData& data, const std::optional<QString>& text)
{
    const QList<QUrl> urls = data.urls();
    // Just the first entry of the list is tried. If it is no acceptable link, the copied text
    // still gets its chance.
    if (!urls.isEmpty()) {
        if (auto link = validatedURL(urls.first().toString(QUrl::FullyEncoded))) {
            return link;
        }
    }
    return text ? validatedURL(*text) : std::nullopt;
}

std::optional<QString> ClipboardNormalizer::string(const QMimeData& data)
{
    for (const QString& format : {plainTextUtf8, plainText}) {
        if (data.hasFormat(format)) {
            const auto text = decodedText(data.data(format));
            // The first plain text format on offer decides. If its bytes are over the cap or not
            // UTF-8, the result is none, with no fallback to RTF or HTML.
            return text ? std::optional(ClipboardNormalization::normalizedText(*text)) : std::nullopt;
        }
    }
    for (const QString& format : {rtf, richTextFormat}) {
        if (!data.hasFormat(format)) {
            continue;
        }
        const QByteArray document = data.data(format);
        if (document.size() > maximumRichTextBytes) {
            qCWarning(lcClipboardNormalizer) << "Skipping a copied RTF document of" << document.size()
                                             << "bytes, over the limit of" << maximumRichTextBytes;
            // Unlike plain text, an unusable RTF document lets the next format be tried, down to
            // the HTML.
            continue;
        }
        // The cap is applied again to the extracted text, measured in UTF-8 bytes as for plain
        // text.
        if (const auto text = RichTextFormatReader::plainText(document); text && !isOverCap(text->toUtf8().size())) {
            return ClipboardNormalization::normalizedText(*text);
        }
    }
    if (data.hasFormat(html)) {
        // Here the cap and the UTF-8 check apply to the markup, tags included, not to the text
        // that comes out of it.
        if (const auto markup = decodedText(data.data(html))) {
            return ClipboardNormalization::normalizedText(QTextDocumentFragment::fromHtml(*markup).toPlainText());
        }
    }
    return std::nullopt;
}

std::optional<ClipboardImageReference> ClipboardNormalizer::image(const QMimeData& data)
{
    for (const QString& format : {QStringLiteral("image/png"), QStringLiteral("image/tiff")}) {
        if (data.hasFormat(format)) {
            // PNG is preferred, and the first format offered is final: if the reader gets nothing
            // from the PNG, the TIFF is not tried.
            return ClipboardImageReader::reference(data.data(format));
        }
    }
    return std::nullopt;
}

std::optional<QUrl> ClipboardNormalizer::validatedURL(const QString& input)
{
    const QString text = ClipboardNormalization::normalizedText(input);
    // Inner white space means the link is part of a longer text, which should stay a text.
    if (text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); })) {
        return std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
        return std::nullopt;
    }
    // A mailto link has no host by nature; http and https need one.
    if (scheme != QLatin1String("mailto") && url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

std::optional<ClipboardItem> ClipboardNormalizer::item(const QMimeData& data,
    const std::optional<ClipboardSourceApplication>& sourceApplication, const QDateTime& capturedAt)
{
    std::optional<ClipboardPayload> payload;
    if (const auto file = fileURL(data)) {
        payload = ClipboardFile {QUrl::fromLocalFile(ClipboardNormalization::standardizedPath(*file))};
    } else if (const auto text = string(data); const auto link = url(data, text)) {
        // Variables declared in an if condition stay in scope in the later branches, so text is
        // read once and used again below. An empty text falls through to the image.
        payload = ClipboardLink {*link};
    } else if (text && !text->isEmpty()) {
        payload = ClipboardText {*text, offersRichText(data)};
    } else if (const auto picture = image(data)) {
        payload = *picture;
    }
    if (!payload) {
        return std::nullopt;
    }
    // The fingerprint depends on the payload alone, so the same content copied from another
    // application or at another time gets the same value.
    return ClipboardItem {*payload,
        ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(*payload)),
        sourceApplication, capturedAt};
}

} // namespace larkspire
