#pragma once

// Text rules shared by the Focus readers.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace larkspire {

class FocusText {
public:
    // Without the blanks and the single and double quotes at both ends, in any mix:
    // a value of quotes and blanks alone is empty.
    static QString cleaned(const QString& text);
    // Lowercased without diacritics, for comparisons that ignore both.
    static QString folded(const QString& text);
    // The bytes as UTF-8 text; absent when they are not valid UTF-8.
    static std::optional<QString> utf8(QByteArrayView bytes);
    // The same into `text`, reusing its storage; false, and `text` unspecified, when they are not.
    static bool decodeUtf8(QByteArrayView bytes, QString& text);
};

} // namespace larkspire
