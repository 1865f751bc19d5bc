#pragma once

// One accepted clipboard capture, as the clipboard service hands it to the store.

#include "Core/Data/ClipboardPayload.h"
#include "Core/Data/ClipboardSourceApplication.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace larkspire {

struct ClipboardItem {
    ClipboardPayload payload;
    QString fingerprint; // lowercase hexadecimal SHA-256 of the payload's normalised representation
    std::optional<ClipboardSourceApplication> sourceApplication;
    QDateTime capturedAt;
};

} // namespace larkspire
