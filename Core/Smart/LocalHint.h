#pragma once

// What the local classification found in a text; the Smart client sends the
// hints of a text with its request.

#include "Core/Notch/RawValueEnum.h"

#include <QHashFunctions>

namespace larkspire {

enum class LocalHint {
    url,
    email,
    json,
    uuid,
    color,
    filePath,
    code,
    plainText,
    secret,
};

template <> struct RawValueCases<LocalHint> {
    static constexpr std::array cases {
        RawValueCase {LocalHint::url, u"url"},
        RawValueCase {LocalHint::email, u"email"},
        RawValueCase {LocalHint::json, u"json"},
        RawValueCase {LocalHint::uuid, u"uuid"},
        RawValueCase {LocalHint::color, u"color"},
        RawValueCase {LocalHint::filePath, u"filePath"},
        RawValueCase {LocalHint::code, u"code"},
        RawValueCase {LocalHint::plainText, u"plainText"},
        RawValueCase {LocalHint::secret, u"secret"},
    };
};

// Hashable by its raw value, so that sets of hints can be formed.
inline size_t qHash(LocalHint hint, size_t seed = 0)
{
    return qHash(rawValue(hint), seed);
}

} // namespace larkspire
