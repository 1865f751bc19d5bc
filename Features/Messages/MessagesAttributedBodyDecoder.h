#pragma once

// A message's plain text: its text column when that holds any, else its
// archived rich text, read as a keyed archive whose root is an
// NSAttributedString or NSMutableAttributedString, else found in the older
// typedstream form by a bounded scan (the first "+" within 64 bytes after an
// "NSString" or "NSMutableString" marker, then its length and bytes). Every
// text loses its object replacement characters and outer white space; an
// empty result is none.

#include <QByteArray>
#include <QString>

#include <optional>

namespace larkspire {

struct MessagesAttributedBodyDecoder {
    static constexpr qsizetype markerWindow = 64;

    static std::optional<QString> decode(
        const std::optional<QString>& text, const std::optional<QByteArray>& attributedBody);

    // The string of an archived NSAttributedString or NSMutableAttributedString; none for anything else.
    static std::optional<QString> decodeKeyedArchive(const QByteArray& body);
    static std::optional<QString> decodeTypedStream(const QByteArray& body);
    // The text without U+FFFC, trimmed; none when nothing is left.
    static std::optional<QString> cleaned(const QString& text);
};

} // namespace larkspire
