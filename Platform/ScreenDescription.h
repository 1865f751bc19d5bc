#pragma once

// One connected screen as the platform reports it. Coordinates are Qt's
// virtual-desktop coordinates (y grows downwards), in device-independent pixels.

#include <QRectF>
#include <QString>

#include <optional>

namespace larkspire {

struct ScreenDescription {
    // A number that identifies the display while it is connected; screens
    // without one are skipped by every list.
    std::optional<quint32> displayID;
    // Persistent identity, upper case; stays the same across reconnections.
    std::optional<QString> displayUUID;
    QString name;
    // The computer's own panel.
    bool isBuiltIn = false;
    QRectF frame;
    // Top safe-area inset: the height of a camera housing's strip, 0 without one.
    double topSafeAreaInset = 0;
    // The menu-bar strips left and right of a camera housing; absent on a
    // screen without one.
    std::optional<QRectF> auxiliaryTopLeftArea;
    std::optional<QRectF> auxiliaryTopRightArea;
    // The frame less the desktop's panels and docks; empty where nobody said,
    // and then the whole frame is free (usableFrame()).
    QRectF visibleFrame;

    QRectF usableFrame() const { return visibleFrame.isEmpty() ? frame : visibleFrame; }

    bool operator==(const ScreenDescription&) const = default;
};

} // namespace larkspire
