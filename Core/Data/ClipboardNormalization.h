#pragma once

// The canonical forms of clipboard content that fingerprints and stored rows use.

#include "Core/Data/ClipboardContentKind.h"
#include "Core/Data/ClipboardPayload.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace larkspire {

class ClipboardNormalization {
public:
    // CR LF and then lone CR become LF; white space and line breaks are trimmed at both ends.
    static QString normalizedText(const QString& text);
    // The path of the standardised file URL.
    static QString standardizedPath(const QUrl& fileURL);
    // The text the payload's fingerprint is computed from.
    static QString normalizedRepresentation(const ClipboardPayload& payload);
    static ClipboardContentKind kind(const ClipboardPayload& payload);
    // Lowercase hexadecimal SHA-256 of the bytes (a text: of its UTF-8 bytes).
    static QString sha256Hex(const QByteArray& bytes);
    static QString sha256Hex(const QString& text) { return sha256Hex(text.toUtf8()); }
};

} // namespace larkspire
