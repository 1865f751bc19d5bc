/*
 * Finds the readable text of a message in up to three places. decode() tries the plain column,
 * then hands the binary body to decodeKeyedArchive() and, if that does not recognise it, to
 * decodeTypedStream(). Candidates pass through cleaned(), which turns text with nothing visible
 * into none, so the next source gets its turn. No state is kept between calls.
 */
#include "MessagesAttributedBodyDecoder.h"

#include "Core/Data/PropertyListDecoder.h"
#include "Foundation/Logging.h"

#include <QStringDecoder>
#include <QVariantMap>

namespace larkspire {

LARKSPIRE_LOGGER(lcMessagesBody, "larkspire.feature.messages")

namespace {

// A keyed archive's reference: a UID, or its XML form {"CF$UID": n}.
std::optional<qsizetype> archiveReference(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariant uid = value.toMap().value(QStringLiteral("CF$UID"));
        return uid.isValid() ? std::optional<qsizetype>(uid.toLongLong()) : std::nullopt;
    }
    bool ok = false;
    const qlonglong index = value.toLongLong(&ok);
    // toLongLong() would also convert a string such as "5", so strings are refused here: inline
    // text must not pass for an index.
    return ok && value.typeId() != QMetaType::QString ? std::optional<qsizetype>(index) : std::nullopt;
}

// A bad or out-of-range reference gives an invalid QVariant, whose toMap() and toString() are
// empty. That lets decodeKeyedArchive() chain its lookups without a check after each one.
QVariant archivedObject(const QVariantList& objects, const QVariant& reference)
{
    const std::optional<qsizetype> index = archiveReference(reference);
    return index && *index >= 0 && *index < objects.size() ? objects.at(*index) : QVariant();
}

// The length at `position` and where the string begins: 0x00-0x7F, or 0x81/0x82/0x83 and 2/4/8 little-endian bytes.
std::optional<std::pair<qint64, qsizetype>> typedStreamLength(const QByteArray& bytes, qsizetype position)
{
    if (position >= bytes.size()) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(bytes.at(position));
    if (first <= 0x7f) {
        return std::pair {qint64(first), position + 1};
    }
    const int width = first == 0x81 ? 2 : first == 0x82 ? 4 : first == 0x83 ? 8 : 0;
    if (width == 0 || bytes.size() - position - 1 < width) {
        return std::nullopt;
    }
    // Built from the highest byte down. The bytes 0x81 0x2C 0x01 give 0x01, then 0x01 * 256 + 0x2C
    // = 300, and the string begins three bytes after `position`.
    quint64 length = 0;
    for (int i = width - 1; i >= 0; --i) {
        length = (length << 8) | static_cast<unsigned char>(bytes.at(position + 1 + i));
    }
    // A larger value would turn negative in the cast and then pass the caller's test that the
    // string fits in the body.
    if (length > quint64(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    return std::pair {qint64(length), position + 1 + width};
}

} // namespace

std::optional<QString> MessagesAttributedBodyDecoder::cleaned(const QString& text)
{
    QString result = text;
    // Removed before trimming, so that white space next to the character goes as well: U+FFFC, a
    // space and "hi" give "hi".
    result.remove(QChar(0xfffc));
    result = result.trimmed();
    return result.isEmpty() ? std::nullopt : std::optional<QString>(result);
}

std::optional<QString> MessagesAttributedBodyDecoder::decode(
    const std::optional<QString>& text, const std::optional<QByteArray>& attributedBody)
{
    if (text) {
        if (std::optional<QString> plain = cleaned(*text)) {
            return plain;
        }
    }
    if (!attributedBody || attributedBody->isEmpty()) {
        return std::nullopt;
    }
    // nullopt means the body is not such an archive, and the scan below still runs. An empty
    // string means it is one without text, which ends the search.
    if (const std::optional<QString> archived = decodeKeyedArchive(*attributedBody)) {
        // An archive that reads is the answer, text or none.
        return cleaned(*archived);
    }
    if (std::optional<QString> plain = decodeTypedStream(*attributedBody)) {
        return plain;
    }
    qCDebug(lcMessagesBody) << "Could not decode Messages attributed body";
    return std::nullopt;
}

std::optional<QString> MessagesAttributedBodyDecoder::decodeKeyedArchive(const QByteArray& body)
{
    const std::optional<QVariant> archive = PropertyListDecoder::decode(body);
    if (!archive) {
        return std::nullopt;
    }
    const QVariantMap map = archive->toMap();
    const QVariantList objects = map.value(QStringLiteral("$objects")).toList();
    const QVariantMap root
        = archivedObject(objects, map.value(QStringLiteral("$top")).toMap().value(QStringLiteral("root"))).toMap();
    const QString className = archivedObject(objects, root.value(QStringLiteral("$class")))
                                  .toMap()
                                  .value(QStringLiteral("$classname"))
                                  .toString();
    // This also turns away other property lists: a missing key anywhere in the chain leaves the
    // class name empty.
    if (className != u"NSAttributedString" && className != u"NSMutableAttributedString") {
        return std::nullopt;
    }
    // The reference leads either to the string itself or to an object that holds it under
    // "NS.string". If neither is there, the result is an empty string, not nullopt.
    const QVariant string = archivedObject(objects, root.value(QStringLiteral("NSString")));
    if (string.typeId() == QMetaType::QString) {
        return string.toString();
    }
    return string.toMap().value(QStringLiteral("NS.string")).toString();
}

std::optional<QString> MessagesAttributedBodyDecoder::decodeTypedStream(const QByteArray& body)
{
    if (!body.contains("streamtyped")) {
        return std::nullopt;
    }
    // "NSString" does not occur inside "NSMutableString", so the passes find different places. The
    // first pass ends before the second begins, whatever the order in the body.
    for (const char* marker : {"NSString", "NSMutableString"}) {
        for (qsizetype at = body.indexOf(marker); at >= 0;) {
            const qsizetype start = at + qsizetype(qstrlen(marker));
            // Moves on before any `continue` below, so a rejected candidate cannot be tried again
            // without end.
            at = body.indexOf(marker, start);
            // Only the window after the marker is searched: a body full of markers costs its length, no more.
            const qsizetype offset
                = QByteArrayView(body).sliced(start, std::min(body.size() - start, markerWindow)).indexOf('+');
            if (offset < 0) {
                continue;
            }
            const qsizetype plus = start + offset;
            const auto length = typedStreamLength(body, plus + 1);
            // Subtracting avoids the overflow that adding a huge length could cause. With 100
            // bytes and a string starting at 90, a length of 20 is rejected because 10 < 20.
            if (!length || body.size() - length->second < length->first) {
                continue;
            }
            // A fresh decoder for each candidate keeps one's error from spoiling the next.
            // Stateless makes a sequence cut off at the end an error instead of holding it back.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8(body.mid(length->second, length->first));
            if (utf8.hasError()) {
                continue;
            }
            if (std::optional<QString> plain = cleaned(text)) {
                return plain;
            }
        }
    }
    return std::nullopt;
}

} // namespace larkspire
