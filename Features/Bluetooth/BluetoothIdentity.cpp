/*
 * Turns addresses, serial numbers and product names into forms that can be compared with plain
 * equality. Values of unknown type first pass through one reader that accepts strings and UTF-8
 * bytes, and the matching functions then compare normalised text. The functions hold no state and
 * can be called in any order.
 */
#include "BluetoothIdentity.h"

#include <QStringDecoder>

namespace larkspire::BluetoothIdentity {

std::optional<QString> text(const QVariant& value)
{
    QString result;
    if (value.typeId() == QMetaType::QString) {
        result = value.toString();
    } else if (value.typeId() == QMetaType::QByteArray) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        result = decoder.decode(value.toByteArray());
        // Bytes that are not valid UTF-8, such as a raw binary address, count as no text instead
        // of being compared with replacement characters in them.
        if (decoder.hasError()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return result.isEmpty() ? std::nullopt : std::optional(result);
}

QString normalizedIdentifierOfText(const QString& text)
{
    QString result = text.toLower();
    result.remove(u':');
    result.remove(u'-');
    result.remove(u' ');
    return result;
}

std::optional<QString> normalizeBluetoothIdentifier(const QVariant& value)
{
    const std::optional<QString> found = text(value);
    if (!found) {
        return std::nullopt;
    }
    const QString normalized = normalizedIdentifierOfText(*found);
    // A text of separators alone, such as ":-", is empty once normalised, and is refused so that
    // it cannot equal another empty identifier.
    return normalized.isEmpty() ? std::nullopt : std::optional(normalized);
}

QString normalizeProductName(const QString& name)
{
    QString result;
    const QString lower = name.toLower();
    result.reserve(lower.size());
    for (auto it = lower.cbegin(); it != lower.cend(); ++it) {
        char32_t code = it->unicode();
        // Characters outside the basic plane take two units. The pair is judged as one character
        // and kept or dropped whole, and the extra step skips its second half.
        if (it->isHighSurrogate() && it + 1 != lower.cend() && (it + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*it, *(it + 1));
            if (QChar::isLetterOrNumber(code)) {
                result.append(*it).append(*(it + 1));
            }
            ++it;
            continue;
        }
        if (QChar::isLetterOrNumber(code)) {
            result.append(*it);
        }
    }
    return result;
}

QStringList profilerAddressCandidates(const QVariantMap& properties)
{
    QStringList candidates;
    for (const char* key :
        {"device_address", "device_mac_address", "device_serial_num", "device_serialNumber", "device_serial_number"}) {
        // Duplicates are found by the raw text, so "A4:83" and "a483" would both stay in the list.
        if (const auto found = text(properties.value(QLatin1String(key))); found && !candidates.contains(*found)) {
            candidates.append(*found);
        }
    }
    return candidates;
}

// `identifier` must be normalised and not empty, since only the other side is normalised here. A
// missing field reads as an invalid value and fails the type checks.
bool matchesBluetoothIdentifier(const QString& identifier, const QString& key, const QVariantMap& payload)
{
    if (normalizedIdentifierOfText(key) == identifier) {
        return true;
    }
    for (const char* name : {"DeviceAddress", "Address", "BD_ADDR", "SerialNumber"}) {
        const QVariant value = payload.value(QLatin1String(name));
        if (value.typeId() == QMetaType::QString && normalizedIdentifierOfText(value.toString()) == identifier) {
            return true;
        }
    }
    // Fields stored as bytes are tried after the strings; "Address" is accepted only as a string.
    for (const char* name : {"DeviceAddress", "BD_ADDR", "SerialNumber"}) {
        const QVariant value = payload.value(QLatin1String(name));
        if (value.typeId() != QMetaType::QByteArray) {
            continue;
        }
        if (const auto decoded = text(value); decoded && normalizedIdentifierOfText(*decoded) == identifier) {
            return true;
        }
    }
    return false;
}

} // namespace larkspire::BluetoothIdentity
