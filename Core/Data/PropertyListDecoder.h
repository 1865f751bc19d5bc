#pragma once

// A property list in binary or XML form as Qt values:
// dictionaries as QVariantMap, arrays as QVariantList, strings as QString,
// data as QByteArray, numbers, Booleans and dates as themselves. Lists larger
// than the size cap, or whose shared objects would expand to more values than
// the node cap, are refused, and a branch nested deeper than the depth bound
// decodes as an invalid value.

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace larkspire {

class PropertyListDecoder {
public:
    static constexpr qsizetype maximumSize = 256 * 1024;
    static constexpr int maximumDepth = 32;
    // Many times the values of any list the program reads.
    static constexpr qsizetype maximumNodes = 64 * 1024;

    static std::optional<QVariant> decode(const QByteArray& bytes);
};

} // namespace larkspire
