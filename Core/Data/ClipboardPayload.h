#pragma once

// The content of one clipboard capture: a text, a link, an image or a file.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace larkspire {

struct ClipboardText {
    QString text;
    bool isRichText = false;
    bool operator==(const ClipboardText&) const = default;
};

struct ClipboardLink {
    QUrl url;
    bool operator==(const ClipboardLink&) const = default;
};

struct ClipboardImageReference {
    std::optional<QByteArray> thumbnailData; // PNG, longer side at most 256 pixels
    std::optional<QByteArray> originalImageData; // never stored
    std::optional<QUrl> sourceURL;
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;
    bool operator==(const ClipboardImageReference&) const = default;
};

struct ClipboardFile {
    QUrl fileURL;
    bool operator==(const ClipboardFile&) const = default;
};

using ClipboardPayload = std::variant<ClipboardText, ClipboardLink, ClipboardImageReference, ClipboardFile>;

} // namespace larkspire
