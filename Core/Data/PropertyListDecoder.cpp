#include "Core/Data/PropertyListDecoder.h"

#include "Foundation/UtcZone.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <plist/plist.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// libplist reads a binary list recursively, copying an object at every
// reference to it, and asserts, ending the program, when it hands out a
// dictionary key that holds a NUL character (it has no getter that would not).
// So a binary list is refused before it is parsed where what it reads would
// hold such a key, nest deeper than maximumParsedDepth (its reading slows with
// the square of the depth) or expand to more than maximumNodes values: a few
// hundred bytes of arrays sharing their elements expand to gigabytes. Whatever
// does not read here is left to libplist, which refuses a malformed list itself.
class BinaryListCheck {
public:
    static constexpr int maximumParsedDepth = 512;

    explicit BinaryListCheck(const QByteArray& bytes) : bytes_(bytes) { }

    bool isRefused()
    {
        constexpr qsizetype trailerSize = 32;
        if (!bytes_.startsWith("bplist00") || bytes_.size() < 8 + trailerSize) {
            return false;
        }
        const qsizetype trailer = bytes_.size() - trailerSize;
        const auto offsetSize = static_cast<int>(byteAt(trailer + 6));
        refSize_ = static_cast<int>(byteAt(trailer + 7));
        const std::optional<quint64> count = number(trailer + 8, 8);
        const std::optional<quint64> top = number(trailer + 16, 8);
        const std::optional<quint64> table = number(trailer + 24, 8);
        if (offsetSize < 1 || offsetSize > 8 || refSize_ < 1 || refSize_ > 8 || !count || !top || !table
            || *table >= quint64(trailer) || *count > (quint64(trailer) - *table) / quint64(offsetSize)) {
            return false;
        }
        offsetSize_ = offsetSize;
        table_ = qsizetype(*table);
        count_ = *count;
        return walkIsRefused(*top);
    }

private:
    // A container's references: a dictionary's keys, then its values.
    struct Container {
        qsizetype firstReference = 0;
        quint64 references = 0;
        quint64 keys = 0;
    };
    // What the walk knows of an object: containers nested in it, counting
    // itself, and the values it expands to.
    struct Extent {
        int depth = 0;
        quint64 nodes = 1;
    };
    struct Frame {
        quint64 object = 0;
        Container container;
        quint64 next = 0;
        Extent extent;
    };
    enum class Visit : quint8 { unseen, open, done };

    // Depth first through what libplist would read from the top object, each
    // shared object measured once.
    bool walkIsRefused(quint64 top)
    {
        if (top >= count_) {
            return false;
        }
        std::vector<Visit> visits(count_, Visit::unseen);
        std::vector<Extent> extents(count_);
        std::vector<Frame> path;
        const auto open = [&](quint64 object, const Container& container) {
            visits[object] = Visit::open;
            path.push_back(Frame {object, container, 0, Extent {1, 1}});
        };
        if (const std::optional<Container> container = containerOf(top)) {
            open(top, *container);
        }
        while (!path.empty()) {
            Frame& frame = path.back();
            if (frame.next == frame.container.references) {
                const Frame finished = frame;
                path.pop_back();
                visits[finished.object] = Visit::done;
                extents[finished.object] = finished.extent;
                if (!path.empty() && joinIsRefused(path.back().extent, finished.extent, path.size())) {
                    return true;
                }
                continue;
            }
            const bool isKey = frame.next < frame.container.keys;
            const std::optional<quint64> child
                = number(frame.container.firstReference + qsizetype(frame.next) * refSize_, refSize_);
            ++frame.next;
            if (!child || *child >= count_) {
                continue;
            }
            if (isKey && stringHasNul(*child)) {
                return true;
            }
            if (visits[*child] == Visit::open) {
                return true; // a list holding itself, which libplist refuses too
            }
            if (visits[*child] == Visit::done) {
                if (joinIsRefused(frame.extent, extents[*child], path.size())) {
                    return true;
                }
                continue;
            }
            const std::optional<Container> container = containerOf(*child);
            if (!container) {
                if (joinIsRefused(frame.extent, Extent {}, path.size())) {
                    return true;
                }
                continue;
            }
            if (path.size() >= maximumParsedDepth) {
                return true;
            }
            open(*child, *container);
        }
        return false;
    }
    // Adds a child's extent to its parent's, at a path of pathLength
    // containers ending in the parent.
    static bool joinIsRefused(Extent& parent, const Extent& child, std::size_t pathLength)
    {
        parent.depth = std::max(parent.depth, child.depth + 1);
        parent.nodes += child.nodes;
        return pathLength - 1 + std::size_t(parent.depth) > std::size_t(maximumParsedDepth)
            || parent.nodes > quint64(PropertyListDecoder::maximumNodes);
    }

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
    // Arrays, sets and dictionaries whose references all lie inside the list.
    std::optional<Container> containerOf(quint64 object) const
    {
        const std::optional<qsizetype> at = offsetOf(object);
        if (!at) {
            return std::nullopt;
        }
        const quint8 kind = byteAt(*at) & 0xf0;
        if (kind != 0xa0 && kind != 0xc0 && kind != 0xd0) {
            return std::nullopt;
        }
        const auto length = lengthAt(*at);
        const quint64 perEntry = kind == 0xd0 ? 2 : 1;
        if (!length || length->first > quint64(bytes_.size()) / perEntry / quint64(refSize_)
            || length->second + qsizetype(length->first * perEntry) * refSize_ > bytes_.size()) {
            return std::nullopt;
        }
        return Container {length->second, length->first * perEntry, kind == 0xd0 ? length->first : 0};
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
        // By iterator: libplist finds an element of a binary list by its
        // index from the first, at a cost that grows with the index.
        QVariantList list;
        plist_array_iter iterator = nullptr;
        plist_array_new_iter(node, &iterator);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iterator, &item);
            if (!item) {
                break;
            }
            list.append(toVariant(item, depth + 1));
        }
        free(iterator); // NOLINT: the iterator is malloc'd by libplist
        return list;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        // By pointer and length: libplist's copying getter asserts, ending the
        // program, on a string that holds a NUL character. Its binary reader
        // ends a string at one, its XML reader does not: both end there here.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return text ? QString::fromUtf8(text, static_cast<qsizetype>(qstrnlen(text, length))) : QString();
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
        return QDateTime::fromMSecsSinceEpoch((referenceEpoch + seconds) * 1000 + microseconds / 1000, utcZone());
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

// Parses an XML or binary list into *root, leaving it null on anything else.
// libplist 2.3 added the format it found as a fourth argument, and reads JSON
// and OpenStep text as well, which 2.2 refuses; those are refused here too.
void parseXmlOrBinaryList(const QByteArray& bytes, plist_t* root)
{
    const auto length = static_cast<uint32_t>(bytes.size());
#ifdef LARKSPIRE_PLIST_FROM_MEMORY_REPORTS_FORMAT
    plist_format_t format = PLIST_FORMAT_NONE;
    plist_from_memory(bytes.constData(), length, root, &format);
    if (*root && format != PLIST_FORMAT_XML && format != PLIST_FORMAT_BINARY) {
        plist_free(*root);
        *root = nullptr;
    }
#else
    plist_from_memory(bytes.constData(), length, root);
#endif
}

} // namespace

std::optional<QVariant> PropertyListDecoder::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > maximumSize) {
        return std::nullopt;
    }
    if (BinaryListCheck(bytes).isRefused()) {
        return std::nullopt;
    }
    plist_t root = nullptr;
    parseXmlOrBinaryList(bytes, &root);
    const PlistPointer owned(root);
    if (!root) {
        return std::nullopt;
    }
    return toVariant(root, 0);
}

} // namespace larkspire
