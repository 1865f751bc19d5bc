#pragma once

// One captured notification banner. Two captures are equal when all but the
// icon are equal; an absent text equals only an absent one.

#include <QDateTime>
#include <QString>

#include <optional>

namespace larkspire {

struct SystemNotificationModel {
    // A new UUID per capture (the desktop's banners carry no identifier of their own).
    QString id;
    QString appName;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> body;
    // The desktop-file id of the application that sent it, when known.
    std::optional<QString> bundleIdentifier;
    // Its icon (a theme icon name or an image path), when known.
    std::optional<QString> appIcon;
    QDateTime receivedDate;

    bool operator==(const SystemNotificationModel& other) const
    {
        return id == other.id && appName == other.appName && title == other.title && subtitle == other.subtitle
            && body == other.body && bundleIdentifier == other.bundleIdentifier && receivedDate == other.receivedDate;
    }
};

} // namespace larkspire
