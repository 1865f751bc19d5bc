/*
 * Converts between QVariant and JSON nodes that name the kind of their payload. Both directions
 * recurse through lists and maps, and both are all or nothing: one child that cannot be converted
 * makes the whole result invalid, so a caller never gets a container with entries silently
 * missing. The kinds are coarser than the QVariant types, so a round trip keeps the value but may
 * widen or change its type. A kind added to one direction needs its counterpart in the other.
 */
#include "Platform/Linux/TypedJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <cmath>
#include <limits>

namespace larkspire::TypedJson {

namespace {

QJsonObject node(const char* type, const QJsonValue& payload)
{
    QJsonObject object;
    object.insert(u"type", QString::fromLatin1(type));
    object.insert(u"value", payload);
    return object;
}

// JSON has no notation for NaN or the infinities, so these go out as text under the same "double"
// kind, and decodeDouble turns them back.
QJsonValue encodeDouble(double number)
{
    if (std::isnan(number)) {
        return node("double", QStringLiteral("nan"));
    }
    if (std::isinf(number)) {
        return node("double", number > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
    }
    return node("double", number);
}

// Takes a JSON number or exactly one of the three texts encodeDouble writes; a payload of another
// sort, such as the text "1.5", gives an invalid QVariant.
QVariant decodeDouble(const QJsonValue& payload)
{
    if (payload.isDouble()) {
        return payload.toDouble();
    }
    const QString text = payload.toString();
    if (text == u"nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == u"inf") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == u"-inf") {
        return -std::numeric_limits<double>::infinity();
    }
    return {};
}

} // namespace

QJsonValue encode(const QVariant& value)
{
    // Chosen by the exact stored type, without trying conversions: an unsigned 64-bit value, for
    // one, has no case and ends as Undefined.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return node("bool", value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // Integers travel as decimal strings: a JSON number is a double and
        // would round values beyond 2^53.
        return node("integer", QString::number(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        // A float is widened here and comes back as a double.
        return encodeDouble(value.toDouble());
    case QMetaType::QString:
        return node("string", value.toString());
    case QMetaType::QStringList:
        return node("stringList", QJsonArray::fromStringList(value.toStringList()));
    case QMetaType::QByteArray:
        return node("data", QString::fromLatin1(value.toByteArray().toBase64()));
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        // A list holding only strings is written in the shorter "stringList" form: "a", "b" become
        // plain JSON strings, while "a", 1 become an "array" of typed nodes. Such a list therefore
        // decodes as a QStringList.
        bool allStrings = true;
        QJsonArray encoded;
        for (const QVariant& item : items) {
            allStrings = allStrings && item.typeId() == QMetaType::QString;
            const QJsonValue child = encode(item);
            if (child.isUndefined()) {
                return QJsonValue(QJsonValue::Undefined);
            }
            encoded.append(child);
        }
        // With no items `allStrings` is still true, so the second test is what keeps an empty list
        // an "array".
        if (allStrings && !items.isEmpty()) {
            return node("stringList", QJsonArray::fromStringList(value.toStringList()));
        }
        return node("array", encoded);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        QJsonObject encoded;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QJsonValue child = encode(it.value());
            if (child.isUndefined()) {
                // Giving up here, instead of leaving the key out, lets the caller notice that the
                // map could not be stored in full.
                return QJsonValue(QJsonValue::Undefined);
            }
            encoded.insert(it.key(), child);
        }
        return node("dictionary", encoded);
    }
    default:
        return QJsonValue(QJsonValue::Undefined);
    }
}

// Strict about form: each kind is accepted only with the JSON type encode gives it, and an unknown
// kind falls through to the invalid QVariant at the end. Members of the object other than the two
// read here are ignored.
QVariant decode(const QJsonValue& json)
{
    if (!json.isObject()) {
        return {};
    }
    const QJsonObject object = json.toObject();
    const QString type = object.value(u"type").toString();
    const QJsonValue payload = object.value(u"value");
    if (type == u"bool" && payload.isBool()) {
        return payload.toBool();
    }
    if (type == u"integer" && payload.isString()) {
        bool ok = false;
        const qint64 number = payload.toString().toLongLong(&ok);
        // Text such as "12x", or a number beyond 64 bits, clears `ok` and is refused instead of
        // becoming 0.
        return ok ? QVariant(number) : QVariant();
    }
    if (type == u"double") {
        return decodeDouble(payload);
    }
    if (type == u"string" && payload.isString()) {
        return payload.toString();
    }
    if (type == u"stringList" && payload.isArray()) {
        QStringList strings;
        for (const QJsonValue& item : payload.toArray()) {
            if (!item.isString()) {
                return {};
            }
            strings.append(item.toString());
        }
        return strings;
    }
    if (type == u"array" && payload.isArray()) {
        QVariantList items;
        for (const QJsonValue& item : payload.toArray()) {
            const QVariant decoded = decode(item);
            // Since invalid means failure, a list cannot carry an invalid QVariant as an item;
            // encode refuses those as well.
            if (!decoded.isValid()) {
                return {};
            }
            items.append(decoded);
        }
        return items;
    }
    if (type == u"dictionary" && payload.isObject()) {
        QVariantMap map;
        const QJsonObject entries = payload.toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QVariant decoded = decode(it.value());
            if (!decoded.isValid()) {
                return {};
            }
            map.insert(it.key(), decoded);
        }
        return map;
    }
    if (type == u"data" && payload.isString()) {
        // By default Qt skips characters that are not base64; with this option damaged text is
        // refused instead of decoding to other bytes.
        auto result
            = QByteArray::fromBase64Encoding(payload.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return result ? QVariant(*result) : QVariant();
    }
    return {};
}

} // namespace larkspire::TypedJson
