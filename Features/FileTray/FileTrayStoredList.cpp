/*
 * Writes the tray's items as one compact JSON array and reads them back, refusing the whole list
 * when one object does not fit. decode() checks the size, parses, and hands each object to
 * trayStoredItem(), which passes nested metadata to trayStoredMetadata(). Both read through a
 * TrayStoredObject that remembers a failure, so they read their fields first and ask for the
 * failure once. Writers and readers spell the keys separately, so a key changed on one side has to
 * be changed on the other.
 */
#include "FileTrayStoredList.h"
#include "Foundation/UtcZone.h"

#include "FileTrayBookmark.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace larkspire {

namespace {

// Dates are seconds since 2001-01-01 00:00:00 UTC.
const QDateTime& trayStoredReferenceDate()
{
    // Built once, on first use. The zone is given because a QDateTime without one is taken as
    // local time, which would shift the stored dates.
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), utcZone());
    return reference;
}

double trayStoredSeconds(const QDateTime& date)
{
    // A date before 2001 gives a negative number, and milliseconds survive as the fraction: 1500
    // ms after the reference is written as 1.5.
    return static_cast<double>(trayStoredReferenceDate().msecsTo(date)) / 1000.0;
}

// One field of one object; every reader fails on a value of another type.
class TrayStoredObject {
public:
    // Keeps a reference, not a copy, so the JSON object has to outlive the reader.
    explicit TrayStoredObject(const QJsonObject& object) : object_(object) { }

    bool failed() const { return failed_; }

    // A missing key is a failure only when required. A key that holds JSON null is present and no
    // string, so it fails even where the key is optional.
    std::optional<QString> string(const QString& key, bool required)
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined()) {
            failed_ = failed_ || required;
            return std::nullopt;
        }
        if (!value.isString()) {
            failed_ = true;
            return std::nullopt;
        }
        return value.toString();
    }

    template <typename Integer> std::optional<Integer> integer(const QString& key, bool required)
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined()) {
            failed_ = failed_ || required;
            return std::nullopt;
        }
        const double number = value.toDouble();
        constexpr double limit = static_cast<double>(std::numeric_limits<Integer>::max());
        if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > limit) {
            failed_ = true;
            return std::nullopt;
        }
        return static_cast<Integer>(number);
    }

    std::optional<QDateTime> date(const QString& key)
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined()) {
            return std::nullopt;
        }
        // About ±290 million years in milliseconds; anything larger is no date.
        if (!value.isDouble() || !std::isfinite(value.toDouble()) || std::abs(value.toDouble()) > 9.0e12) {
            failed_ = true;
            return std::nullopt;
        }
        // Rounded, not cut: a product that lands just below a whole millisecond, such as
        // 1233.9999, still gives 1234. At the limit of 9.0e12 seconds the product is 9.0e15, which
        // fits in a qint64.
        return trayStoredReferenceDate().addMSecs(static_cast<qint64>(std::llround(value.toDouble() * 1000.0)));
    }

    std::optional<QJsonObject> object(const QString& key)
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined()) {
            return std::nullopt;
        }
        if (!value.isObject()) {
            failed_ = true;
            return std::nullopt;
        }
        return value.toObject();
    }

    template <typename E> std::optional<E> rawCase(const QString& key, bool required)
    {
        // string() has already recorded a wrong type or a missing required key, so only text that
        // names no case of E adds a failure here.
        const std::optional<QString> text = string(key, required);
        if (!text) {
            return std::nullopt;
        }
        const std::optional<E> value = fromRawValue<E>(*text);
        failed_ = failed_ || !value;
        return value;
    }

    void fail() { failed_ = true; }

private:
    const QJsonObject& object_;
    bool failed_ = false;
};

QJsonObject trayStoredMetadataObject(const FileShelfMetadata& metadata)
{
    QJsonObject object;
    if (metadata.contentTypeIdentifier) {
        object.insert(u"contentTypeIdentifier", *metadata.contentTypeIdentifier);
    }
    if (metadata.byteCount) {
        object.insert(u"byteCount", static_cast<double>(*metadata.byteCount));
    }
    if (metadata.createdAt) {
        object.insert(u"createdAt", trayStoredSeconds(*metadata.createdAt));
    }
    if (metadata.modifiedAt) {
        object.insert(u"modifiedAt", trayStoredSeconds(*metadata.modifiedAt));
    }
    if (metadata.pixelWidth) {
        object.insert(u"pixelWidth", *metadata.pixelWidth);
    }
    if (metadata.pixelHeight) {
        object.insert(u"pixelHeight", *metadata.pixelHeight);
    }
    // These two are written even at their defaults, because trayStoredMetadata() requires them;
    // the fields above are left out when empty and read back as empty.
    object.insert(u"ocrCharacterCount", metadata.ocrCharacterCount);
    object.insert(u"ocrStatus", rawValue(metadata.ocrStatus));
    return object;
}

std::optional<FileShelfMetadata> trayStoredMetadata(const QJsonObject& json)
{
    TrayStoredObject object(json);
    FileShelfMetadata metadata;
    metadata.contentTypeIdentifier = object.string(QStringLiteral("contentTypeIdentifier"), false);
    metadata.byteCount = object.integer<qint64>(QStringLiteral("byteCount"), false);
    metadata.createdAt = object.date(QStringLiteral("createdAt"));
    metadata.modifiedAt = object.date(QStringLiteral("modifiedAt"));
    metadata.pixelWidth = object.integer<int>(QStringLiteral("pixelWidth"), false);
    metadata.pixelHeight = object.integer<int>(QStringLiteral("pixelHeight"), false);
    const std::optional<int> count = object.integer<int>(QStringLiteral("ocrCharacterCount"), true);
    const std::optional<FileShelfOCRStatus> status
        = object.rawCase<FileShelfOCRStatus>(QStringLiteral("ocrStatus"), true);
    if (object.failed() || !count || !status) {
        return std::nullopt;
    }
    metadata.ocrCharacterCount = *count;
    metadata.ocrStatus = *status;
    return metadata;
}

std::optional<FileTrayStoredItem> trayStoredItem(const QJsonObject& json)
{
    TrayStoredObject object(json);
    FileTrayStoredItem item;
    const std::optional<QString> id = object.string(QStringLiteral("id"), true);
    const std::optional<QString> path = object.string(QStringLiteral("path"), true);
    const std::optional<FileTrayRemovalPolicy> policy
        = object.rawCase<FileTrayRemovalPolicy>(QStringLiteral("removalPolicy"), false);
    const std::optional<QString> bookmark = object.string(QStringLiteral("bookmarkData"), false);
    const std::optional<QJsonObject> metadata = object.object(QStringLiteral("metadata"));
    if (object.failed() || !id || !path) {
        return std::nullopt;
    }
    item.id = QUuid::fromString(*id);
    // fromString() gives a null UUID for text it cannot read, but it also takes the form in
    // braces, 38 characters long; the length test admits only the 36 characters that encode()
    // writes. A relative path is refused too.
    if (item.id.isNull() || id->size() != 36 || !path->startsWith(u'/')) {
        return std::nullopt;
    }
    item.path = *path;
    // Without a stored policy the item counts as a moved original, so removing it uses the Trash
    // instead of deleting.
    item.removalPolicy = policy.value_or(FileTrayRemovalPolicy::trashMovedOriginal);
    // The size test counts whole groups of three bytes: a maximum of 10 would give (10 + 2) / 3 *
    // 4 = 16 characters, the padded Base64 length of 10 bytes. It comes before the decoding, so an
    // overlong text is not decoded.
    if (bookmark) {
        // Base64 of a bookmark is at most 4/3 of its size.
        if (bookmark->size() > (FileTrayBookmark::maximumSize() + 2) / 3 * 4) {
            return std::nullopt;
        }
        // toLatin1() turns characters outside Latin-1 into '?', which is no Base64 character. The
        // option is needed because decoding otherwise skips bad characters and returns the rest.
        const QByteArray::FromBase64Result decoded
            = QByteArray::fromBase64Encoding(bookmark->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return std::nullopt;
        }
        item.bookmarkData = decoded.decoded;
    }
    if (metadata) {
        item.metadata = trayStoredMetadata(*metadata);
        if (!item.metadata) {
            return std::nullopt;
        }
    }
    return item;
}

} // namespace

FileTrayStoredItem FileTrayStoredItem::from(const FileTrayItem& item)
{
    // The values follow the order of the struct's fields; a field added there needs its value here
    // at the same place.
    return {item.id, item.path(), item.removalPolicy, item.bookmarkData, item.metadata};
}

QByteArray FileTrayStoredList::encode(const QList<FileTrayStoredItem>& items)
{
    QJsonArray array;
    for (const FileTrayStoredItem& item : items) {
        QJsonObject object;
        object.insert(u"id", item.id.toString(QUuid::WithoutBraces).toUpper());
        object.insert(u"path", item.path);
        object.insert(u"removalPolicy", rawValue(item.removalPolicy));
        if (item.bookmarkData) {
            object.insert(u"bookmarkData", QString::fromLatin1(item.bookmarkData->toBase64()));
        }
        if (item.metadata) {
            object.insert(u"metadata", trayStoredMetadataObject(*item.metadata));
        }
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<FileTrayStoredItem>> FileTrayStoredList::decode(const QByteArray& bytes)
{
    // Tested first, so an oversized value is not parsed. An empty byte array is no JSON and so
    // unreadable, while "[]", which encode() writes for an empty tray, reads as an empty list.
    if (bytes.size() > maximumStoredSize) {
        return std::nullopt;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    QList<FileTrayStoredItem> items;
    const QJsonArray array = document.array();
    items.reserve(array.size());
    for (const QJsonValue& value : array) {
        if (!value.isObject()) {
            return std::nullopt;
        }
        std::optional<FileTrayStoredItem> item = trayStoredItem(value.toObject());
        if (!item) {
            return std::nullopt;
        }
        items.append(std::move(*item));
    }
    return items;
}

} // namespace larkspire
