/*
 * Finds a Focus identifier and name in a notification payload whose shape is not fixed. extract()
 * goes from the most exact source to the least: known keys in the maps and lists, the same keys in
 * decoded bytes, patterns over a text description, and last the latest log entry. Each stage fills
 * only what is still absent, so an earlier find is never replaced. firstMatch(), nestedMatch() and
 * normalizedString() call each other to walk nested values, and a shared depth count ends the
 * recursion.
 */
#include "FocusPayloadReader.h"

#include "Core/Data/PropertyListDecoder.h"
#include "FocusMetadataDecoder.h"
#include "FocusText.h"

#include "Platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace larkspire {

namespace {

// The order is the preference: within one map an earlier key wins, so the specific Focus keys
// stand before general ones such as "uuid".
const QStringList& identifierKeys()
{
    static const QStringList keys {u"FocusModeIdentifier"_s, u"focusModeIdentifier"_s, u"FocusModeUUID"_s,
        u"focusModeUUID"_s, u"UUID"_s, u"uuid"_s, u"identifier"_s, u"Identifier"_s};
    return keys;
}

const QStringList& nameKeys()
{
    static const QStringList keys {u"FocusModeName"_s, u"focusModeName"_s, u"FocusMode"_s, u"focusMode"_s,
        u"displayName"_s, u"display_name"_s, u"name"_s, u"Name"_s};
    return keys;
}

const QStringList& nestedIdentifierKeys()
{
    static const QStringList keys {u"identifier"_s, u"Identifier"_s, u"uuid"_s, u"UUID"_s};
    return keys;
}

const QStringList& nestedNameKeys()
{
    static const QStringList keys {u"name"_s, u"Name"_s, u"displayName"_s, u"display_name"_s};
    return keys;
}

// The description of a large payload is cut here; the patterns look for short fields.
constexpr qsizetype maximumDescriptionLength = 64 * 1024;

bool isMap(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

bool isList(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList;
}

bool isData(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray;
}

// Booleans count as numbers here and become the text "true" or "false".
bool isNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool || UserDefaults::isNumber(value);
}

std::optional<QString> nonEmptyPayloadText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

// Tries the strictest format first, since almost any readable bytes would pass as plain text.
// Empty data, or data that is neither a list, JSON nor non-blank UTF-8, gives nothing.
std::optional<QVariant> FocusPayloadReader::decodePayload(const QByteArray& data)
{
    if (data.isEmpty()) {
        return std::nullopt;
    }
    if (auto list = PropertyListDecoder::decode(data); list && list->isValid()) {
        return list;
    }
    // Wrapped in a list, a bare JSON value parses too.
    QJsonParseError error {};
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + data + "]", &error);
    // The size check keeps the wrapping honest: the bytes 1,2 would parse as a list of two, though
    // they are no single JSON value, so they go on to the text step.
    if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1) {
        return wrapped.array().first().toVariant();
    }
    const std::optional<QString> text = FocusText::utf8(data);
    if (text && !text->trimmed().isEmpty()) {
        return QVariant(text->trimmed());
    }
    return std::nullopt;
}

std::optional<QString> FocusPayloadReader::firstMatch(const QStringList& keys, const QVariant& value, int depth)
{
    if (depth > maximumDepth) {
        return std::nullopt;
    }
    if (isMap(value)) {
        const QVariantMap map = value.toMap();
        // All keys are tried on this level before any nested value is entered, so a shallow match
        // beats a deeper one. A key whose value yields no text does not end the search.
        for (const QString& key : keys) {
            const auto found = map.constFind(key);
            if (found != map.constEnd()) {
                if (auto text = normalizedString(*found, depth + 1)) {
                    return text;
                }
            }
        }
        // QVariantMap iterates in key order, so the same payload gives the same match each time.
        for (const QVariant& nested : map) {
            if (auto text = firstMatch(keys, nested, depth + 1)) {
                return text;
            }
        }
        return std::nullopt;
    }
    if (isList(value)) {
        // Elements are only searched for keys; a bare string in a list is not a match, as nothing
        // says what it means.
        for (const QVariant& element : value.toList()) {
            if (auto text = firstMatch(keys, element, depth + 1)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> FocusPayloadReader::nestedMatch(const QVariant& value, int depth)
{
    // The identifier keys are tried through the whole value before any name key. For a map with
    // name "Work" and a deeper map with uuid "A1", the result comes from the uuid.
    if (auto identifier = firstMatch(nestedIdentifierKeys(), value, depth)) {
        return identifier;
    }
    return firstMatch(nestedNameKeys(), value, depth);
}

std::optional<QString> FocusPayloadReader::normalizedString(const QVariant& value, int depth)
{
    if (depth > maximumDepth) {
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QString) {
        // Text that is empty after cleaning counts as absent, so the caller moves on to its next
        // key.
        return nonEmptyPayloadText(FocusText::cleaned(value.toString()));
    }
    if (isNumber(value)) {
        return FocusText::cleaned(value.toString());
    }
    if (value.typeId() == QMetaType::QUuid) {
        // QUuid writes lower-case digits; upper case gives one fixed spelling.
        return value.toUuid().toString(QUuid::WithoutBraces).toUpper();
    }
    if (isData(value)) {
        const QByteArray data = value.toByteArray();
        // Bytes may hold a whole document, so keys inside it are looked for first. A decoded bare
        // string or number has no keys, and then the bytes themselves are read as text.
        if (const auto decoded = decodePayload(data)) {
            if (auto text = nestedMatch(*decoded, depth + 1)) {
                return text;
            }
        }
        const std::optional<QString> text = FocusText::utf8(data);
        return text ? nonEmptyPayloadText(FocusText::cleaned(*text)) : std::nullopt;
    }
    if (isMap(value)) {
        return nestedMatch(value, depth + 1);
    }
    return std::nullopt;
}

// Writes the value in a brace and semicolon layout, so that the text patterns can search it. A map
// with FocusModeName set to Work becomes an opening brace, the indented line "FocusModeName =
// Work;" and a closing brace. Depth and length are checked only on entry, so the text can run past
// the limit.
void FocusPayloadReader::describe(const QVariant& value, int depth, QString& out)
{
    if (depth > maximumDepth || out.size() > maximumDescriptionLength) {
        return;
    }
    const QString indent(4 * (depth + 1), u' ');
    if (isMap(value)) {
        out += u"{\n";
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            out += indent + it.key() + u" = ";
            describe(*it, depth + 1, out);
            out += u";\n";
        }
        out += QString(4 * depth, u' ') + u'}';
    } else if (isList(value)) {
        out += u"(\n";
        const QVariantList list = value.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            out += indent;
            describe(list.at(i), depth + 1, out);
            out += i + 1 < list.size() ? u",\n" : u"\n";
        }
        out += QString(4 * depth, u' ') + u')';
    } else if (isData(value)) {
        const QByteArray data = value.toByteArray();
        // Each byte becomes two hex digits, so half the limit in bytes, 32768, already fills all
        // 65536 characters.
        out += u"{length = " + QString::number(data.size()) + u", bytes = 0x"
            + QString::fromLatin1(data.left(maximumDescriptionLength / 2).toHex()) + u'}';
    } else {
        const QString text = value.toString();
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.]+$"));
        // Words of plain characters stay bare, while others, such as "Do Not Disturb" with its
        // spaces or an empty text, are put in quotes.
        out += plain.match(text).hasMatch() ? text : u'"' + text + u'"';
    }
}

QString FocusPayloadReader::description(const QVariant& value)
{
    QString out;
    describe(value, 0, out);
    // The final cut makes the limit exact, as a single long string or the closing brackets can
    // overshoot it.
    return out.left(maximumDescriptionLength);
}

FocusLogMetadata FocusPayloadReader::extract(const Payload& payload, const std::optional<FocusLogMetadata>& latestLog)
{
    QVariantList candidates;
    // userInfo comes before object, and this order decides which of them wins when both hold a
    // value.
    for (const QVariant& candidate : {payload.userInfo, payload.object}) {
        if (candidate.isValid()) {
            candidates.append(candidate);
        }
    }
    FocusLogMetadata found;
    const auto complete = [&found] { return found.identifier && found.name; };
    const auto search = [&found](const QVariant& value) {
        // The two fields are independent: the identifier may come from one candidate and the name
        // from another.
        if (!found.identifier) {
            found.identifier = firstMatch(identifierKeys(), value, 0);
        }
        if (!found.name) {
            found.name = firstMatch(nameKeys(), value, 0);
        }
    };
    for (const QVariant& candidate : candidates) {
        search(candidate);
    }
    QVariantList decoded;
    for (const QVariant& candidate : candidates) {
        if (complete()) {
            return found;
        }
        // A candidate that is itself raw bytes gave nothing above, because firstMatch() only
        // enters maps and lists. Decoding waits until here so that a complete result avoids its
        // cost.
        if (isData(candidate)) {
            if (const auto value = decodePayload(candidate.toByteArray())) {
                decoded.append(*value);
                search(*value);
            }
        }
    }
    // The decoded values follow the originals, since the description of raw bytes is only hex
    // digits and their content becomes searchable text once decoded.
    for (const QVariant& item : candidates + decoded) {
        if (complete()) {
            return found;
        }
        const QString text = description(item);
        if (!found.identifier) {
            found.identifier = FocusMetadataDecoder::extractIdentifier(text);
        }
        if (!found.name) {
            found.name = FocusMetadataDecoder::extractName(text);
        }
    }
    // The log entry may describe an earlier moment than the payload, so it only fills gaps. Either
    // field can still be absent in the result.
    if (!complete() && latestLog) {
        if (!found.identifier) {
            found.identifier = latestLog->identifier;
        }
        if (!found.name) {
            found.name = latestLog->name;
        }
    }
    return found;
}

} // namespace larkspire
