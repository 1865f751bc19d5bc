#pragma once

// What the event history keeps of a Smart candidate that was shown.

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace larkspire {

struct ShownEvent {
    QUuid id;
    QString module; // the module's raw value, such as "revenue"
    QString kind; // "observation", "suggestion", "alert" or "milestone"
    QDateTime createdAt;
    std::optional<QString> contentHash; // stored as its SHA-256, never as given
};

} // namespace larkspire
