#pragma once

// The plain characters of an RTF document (what word processors copy beside,
// or instead of, plain text): paragraphs and line breaks become line feeds,
// tabs and table cells tabs, and the text of headers, font and colour tables,
// pictures, objects and other hidden destinations is left out. Bytes are read
// in the document's code page (Windows-1252 unless it names UTF-8 or another
// one the system converts), \u characters as they stand. Anything that is not
// an RTF document, or nests groups deeper than `maximumDepth`, gives none.

#include <QByteArray>
#include <QString>

#include <optional>

namespace larkspire {

class RichTextFormatReader {
public:
    static constexpr int maximumDepth = 256;

    static std::optional<QString> plainText(const QByteArray& document);
};

} // namespace larkspire
