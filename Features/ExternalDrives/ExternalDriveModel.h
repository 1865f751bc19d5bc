#pragma once

// One drive event: a volume mounted (`connected`) or an ejectable one that
// went away (`ejected`). Two events are equal when all but the icon are.

#include <QString>
#include <QUrl>

#include <optional>

namespace larkspire {

enum class ExternalDriveEventType { connected, ejected };

inline QString externalDriveEventTypeName(ExternalDriveEventType type)
{
    return type == ExternalDriveEventType::connected ? QStringLiteral("connected") : QStringLiteral("ejected");
}

struct ExternalDriveModel {
    // The mount path.
    QString id;
    QString name;
    // The mount's file URL; none for an ejection.
    std::optional<QUrl> volumeURL;
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;
    bool isEjectable = false;
    bool isDiskImage = false;
    ExternalDriveEventType eventType = ExternalDriveEventType::connected;
    // A theme icon name; empty: the generic drive icon.
    QString iconName;

    bool operator==(const ExternalDriveModel& other) const
    {
        return id == other.id && name == other.name && volumeURL == other.volumeURL && totalBytes == other.totalBytes
            && freeBytes == other.freeBytes && isEjectable == other.isEjectable && isDiskImage == other.isDiskImage
            && eventType == other.eventType;
    }
};

} // namespace larkspire
