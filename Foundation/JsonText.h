#pragma once

// JSON text read and written the way the developer tools and the clipboard's
// classification want it: any value at the top (a bare string, number, true,
// false or null too), nesting held to a depth limit so that a long run of
// brackets is an error rather than a stack overflow, and output with sorted
// keys, "/" escaped, two-space indentation and " : " between key and value.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace larkspire {

class JsonText {
public:
    // Nesting deeper than this is refused (Qt's parser stops at it).
    static constexpr int maximumDepth = 1024;

    struct Parsed {
        std::optional<QJsonValue> value;
        // Why it did not parse; empty on success.
        QString error;
    };

    static Parsed parse(const QByteArray& utf8);
    static QString write(const QJsonValue& value, bool pretty);
};

} // namespace larkspire
