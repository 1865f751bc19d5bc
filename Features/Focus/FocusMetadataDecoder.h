#pragma once

// Picks a Focus mode identifier and a mode name out of free text (a log line,
// the text form of a notification payload) with a fixed set of patterns,
// compiled once. Pure and callable from any thread.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace larkspire {

class FocusMetadataDecoder {
public:
    static std::optional<QString> extractIdentifier(const QString& text);
    static std::optional<QString> extractName(const QString& text);
    // False when no pattern can match the UTF-8 text: it lacks the literal text each needs.
    static bool mayFindAnything(QByteArrayView utf8);
};

} // namespace larkspire
