#pragma once

// Turns what the clipboard holds at one moment into at most one capture: a
// file, a link, a text or an image, tried in that order. Copied text over
// the capture cap is skipped and logged (never its content).

#include "Core/Data/ClipboardItem.h"

#include <QMimeData>
#include <QUrl>

#include <optional>

namespace larkspire {

class ClipboardNormalizer {
public:
    static constexpr qsizetype maximumTextBytes = 1048576;
    // An RTF document carries its pictures and tables too: it may be larger than its text.
    static constexpr qsizetype maximumRichTextBytes = 16 * maximumTextBytes;

    static std::optional<ClipboardItem> item(const QMimeData& data,
        const std::optional<ClipboardSourceApplication>& sourceApplication, const QDateTime& capturedAt);

    static std::optional<QUrl> fileURL(const QMimeData& data);
    // The first link of the URI list, else the whole `text`, as a validated link.
    static std::optional<QUrl> url(const QMimeData& data, const std::optional<QString>& text);
    // The normalised text (possibly empty): the plain text, else the characters
    // of the RTF document, else of the HTML; none when there is no text, or it is over the cap.
    static std::optional<QString> string(const QMimeData& data);
    static std::optional<ClipboardImageReference> image(const QMimeData& data);
    // An http, https or mailto link that is the whole (normalised) text, or none.
    static std::optional<QUrl> validatedURL(const QString& text);
};

} // namespace larkspire
