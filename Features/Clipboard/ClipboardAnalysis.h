#pragma once

// What the clipboard analyzer made of one capture, and the pair the clipboard
// service hands to its observer.

#include "Core/Data/ClipboardItem.h"
#include "Core/Data/ClipboardSecretFinding.h"

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

enum class ClipboardHint { url, email, json, uuid, color, filePath, shell, image, plainText, secret };
enum class ClipboardClassificationKind { url, email, json, uuid, color, filePath, shell, address, image, plainText };

QString rawValue(ClipboardHint hint);
QString rawValue(ClipboardClassificationKind kind);

struct ClipboardAction {
    QString id; // snake_case, such as "open_url"
    QString title;
    bool requiresConfirmation = false;
    bool isDestructive = false;

    bool operator==(const ClipboardAction&) const = default;
};

struct ClipboardAnalysis {
    ClipboardClassificationKind classification = ClipboardClassificationKind::plainText;
    QList<ClipboardHint> hints;
    std::optional<ClipboardSecretFinding> secretFinding;
    QList<ClipboardAction> actions;
    // The text the actions work on; none for images and secrets.
    std::optional<QString> normalizedText;
};

struct ClipboardObservation {
    ClipboardItem item;
    ClipboardAnalysis analysis;
};

} // namespace larkspire
