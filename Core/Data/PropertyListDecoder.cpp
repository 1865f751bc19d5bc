#include "Core/Data/PropertyListDecoder.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <plist/plist.h>

#include <memory>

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
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    const PlistPointer owned(root);
    if (!root) {
        return std::nullopt;
    }
    return toVariant(root, 0);
}

} // namespace larkspire
