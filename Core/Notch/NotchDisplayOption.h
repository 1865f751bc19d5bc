#pragma once

// One display as the display settings list it and the screen chooser returns it.

#include <QRectF>
#include <QString>

#include <optional>

namespace larkspire {

struct NotchDisplayOption {
    // Persistent identity of the display; also the option's identity.
    QString displayUUID;
    std::optional<quint32> displayID;
    QString name;
    bool isBuiltIn = false;
    bool isMain = false;
    // The display can be chosen now.
    bool isAvailable = true;
    // The display's frame in screen coordinates.
    std::optional<QRectF> frame;

    const QString& id() const { return displayUUID; }
    bool operator==(const NotchDisplayOption&) const = default;
};

} // namespace larkspire
