#pragma once

// Finds a Focus mode's identifier and name in a Focus notification's payload
// (its user information and its object): under the known keys, in nested
// dictionaries and lists, inside serialised data (a property list, JSON or
// plain text) and in the text form of these values, in that order, each
// search filling only what is still missing. What is still missing then comes
// from the log stream's latest metadata. Searches go no deeper than the depth
// bound. Pure: the inputs are only read.

#include "FocusLogMetadata.h"

#include <QVariant>

#include <optional>

namespace larkspire {

class FocusPayloadReader {
public:
    static constexpr int maximumDepth = 32;

    struct Payload {
        QVariant userInfo;
        QVariant object;
    };

    static FocusLogMetadata extract(const Payload& payload, const std::optional<FocusLogMetadata>& latestLog);

    // The platform's textual rendering of a value, as the pattern search reads it.
    static QString description(const QVariant& value);

    // The serialised forms, tried in order: property list, JSON (a bare value
    // allowed), UTF-8 text.
    static std::optional<QVariant> decodePayload(const QByteArray& data);

private:
    static std::optional<QString> firstMatch(const QStringList& keys, const QVariant& value, int depth);
    static std::optional<QString> normalizedString(const QVariant& value, int depth);
    static std::optional<QString> nestedMatch(const QVariant& value, int depth);
    static void describe(const QVariant& value, int depth, QString& out);
};

} // namespace larkspire
