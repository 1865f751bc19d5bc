#include "Core/Data/PropertyListDecoder.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <plist/plist.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace larkspire {

namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<void, PlistFree>;

struct MallocFree {
    void operator()(char* text) const { free(text); } // NOLINT: libplist hands out malloc'd strings
};

QString takeString(char* text)
{
    const std::unique_ptr<char, MallocFree> owned(text);
    return owned ? QString::fromUtf8(owned.get()) : QString();
}

// libplist asserts, ending the program, when it hands out a dictionary key
// that holds a NUL character, and it has no getter that would not: a binary
// list with such a key is refused before it is parsed. Whatever does not read
// here is left to libplist, which refuses a malformed list itself.
class BinaryListKeyCheck {
public:
    explicit BinaryListKeyCheck(const QByteArray& bytes) : bytes_(bytes) { }

    bool hasKeyWithNul()
    {
        constexpr qsizetype trailerSize = 32;
        if (!bytes_.startsWith("bplist00") || bytes_.size() < 8 + trailerSize) {
            return false;
        }
        const qsizetype trailer = bytes_.size() - trailerSize;
        const auto offsetSize = static_cast<int>(byteAt(trailer + 6));
        refSize_ = static_cast<int>(byteAt(trailer + 7));
        const std::optional<quint64> count = number(trailer + 8, 8);
        const std::optional<quint64> table = number(trailer + 24, 8);
        if (offsetSize < 1 || offsetSize > 8 || refSize_ < 1 || refSize_ > 8 || !count || !table
            || *table >= quint64(trailer) || *count > (quint64(trailer) - *table) / quint64(offsetSize)) {
            return false;
        }
        offsetSize_ = offsetSize;
        table_ = qsizetype(*table);
        count_ = *count;
        for (quint64 object = 0; object < count_; ++object) {
            if (dictionaryHasKeyWithNul(object)) {
                return true;
            }
        }
        return false;
    }

private:
    quint8 byteAt(qsizetype at) const { return static_cast<quint8>(bytes_.at(at)); }
    std::optional<quint64> number(qsizetype at, int size) const
    {
        if (at < 0 || size > 8 || at + size > bytes_.size()) {
            return std::nullopt;
        }
        quint64 value = 0;
        for (int i = 0; i < size; ++i) {
            value = (value << 8) | byteAt(at + i);
        }
        return value;
    }
    std::optional<qsizetype> offsetOf(quint64 object) const
    {
        if (object >= count_) {
            return std::nullopt;
        }
        const std::optional<quint64> offset = number(table_ + qsizetype(object) * offsetSize_, offsetSize_);
        return offset && *offset < quint64(bytes_.size()) ? std::optional<qsizetype>(qsizetype(*offset)) : std::nullopt;
    }
    // An object's count and where its contents start: the marker's low four
    // bits, or the integer object after it where they are all set.
    std::optional<std::pair<quint64, qsizetype>> lengthAt(qsizetype at) const
    {
        const quint8 low = byteAt(at) & 0x0f;
        if (low != 0x0f) {
            return std::pair {quint64(low), at + 1};
        }
        if (at + 1 >= bytes_.size() || (byteAt(at + 1) & 0xf0) != 0x10) {
            return std::nullopt;
        }
        const int size = 1 << (byteAt(at + 1) & 0x0f);
        const std::optional<quint64> length = number(at + 2, size);
        return length ? std::optional(std::pair {*length, at + 2 + size}) : std::nullopt;
    }
    bool dictionaryHasKeyWithNul(quint64 object) const
    {
        const std::optional<qsizetype> at = offsetOf(object);
        if (!at || (byteAt(*at) & 0xf0) != 0xd0) {
            return false;
        }
        const auto length = lengthAt(*at);
        if (!length || length->first > quint64(bytes_.size())) {
            return false;
        }
        for (quint64 i = 0; i < length->first; ++i) {
            const std::optional<quint64> key = number(length->second + qsizetype(i) * refSize_, refSize_);
            if (key && stringHasNul(*key)) {
                return true;
            }
        }
        return false;
    }
    bool stringHasNul(quint64 object) const
    {
        const std::optional<qsizetype> at = offsetOf(object);
        if (!at) {
            return false;
        }
        const quint8 kind = byteAt(*at) & 0xf0;
        const int unit = kind == 0x50 ? 1 : kind == 0x60 ? 2 : 0;
        const auto length = unit != 0 ? lengthAt(*at) : std::nullopt;
        if (!length || length->first > quint64(bytes_.size())) {
            return false;
        }
        const qsizetype end = std::min(bytes_.size(), length->second + qsizetype(length->first) * unit);
        for (qsizetype i = length->second; i + unit <= end; i += unit) {
            if (byteAt(i) == 0 && (unit == 1 || byteAt(i + 1) == 0)) {
                return true;
            }
        }
        return false;
    }

    const QByteArray& bytes_;
    int offsetSize_ = 1;
    int refSize_ = 1;
    qsizetype table_ = 0;
    quint64 count_ = 0;
};

QVariant toVariant(plist_t node, int depth)
{
    if (!node || depth > PropertyListDecoder::maximumDepth) {
        return {};
    }
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (!value) {
                takeString(key);
                break;
            }
            map.insert(takeString(key), toVariant(value, depth + 1));
        }
        free(iterator); // NOLINT: the iterator is malloc'd by libplist
        return map;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            list.append(toVariant(plist_array_get_item(node, i), depth + 1));
        }
        return list;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        // By pointer and length: libplist's copying getter asserts, ending the
        // program, on a string that holds a NUL character.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return text ? QString::fromUtf8(text, static_cast<qsizetype>(length)) : QString();
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        const std::unique_ptr<char, MallocFree> owned(bytes);
        return QByteArray(owned.get(), static_cast<qsizetype>(length));
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return QVariant::fromValue(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Property-list dates count from 2001-01-01.
        constexpr qint64 referenceEpoch = 978307200;
        return QDateTime::fromMSecsSinceEpoch((referenceEpoch + seconds) * 1000 + microseconds / 1000, Qt::UTC);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return QVariant::fromValue(value);
    }
    default:
        return {};
    }
}

} // namespace

std::optional<QVariant> PropertyListDecoder::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > maximumSize) {
        return std::nullopt;
    }
    if (BinaryListKeyCheck(bytes).hasKeyWithNul()) {
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    const PlistPointer owned(root);
    if (!root) {
        return std::nullopt;
    }
    return toVariant(root, 0);
}

} // namespace larkspire
