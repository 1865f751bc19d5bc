#pragma once

// What the local classification found in a text; the Smart client sends the
// hints of a text with its request.

#include <QHashFunctions>
#include <QString>

#include <optional>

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

QString rawValue(LocalHint hint);
std::optional<LocalHint> localHintFromRawValue(const QString& raw);

// Hashable by its raw value, so that sets of hints can be formed.
inline size_t qHash(LocalHint hint, size_t seed = 0)
{
    return qHash(rawValue(hint), seed);
}

} // namespace larkspire
