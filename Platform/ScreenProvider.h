#pragma once

// The connected screens, the primary display and the pointer.
//
// Implementations: QtScreenProvider (Linux, Qt's screens), InactiveScreenProvider
// (no screens), FixedScreenProvider (screens described by the caller, for tests
// and benchmarks; it can describe screens with a camera housing, which no Linux
// screen has). Every answer is read at the moment of the call; screensChanged()
// fires when screens are added, removed or rearranged.

#include "Platform/ScreenDescription.h"

#include <QList>
#include <QObject>
#include <QPointF>

#include <optional>

namespace larkspire {

class ScreenProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Every connected screen, in the system's screen order.
    virtual QList<ScreenDescription> screens() const = 0;
    // The primary display (the one with the menu bar or panel).
    virtual std::optional<quint32> primaryDisplayID() const = 0;
    // The display of the window that has the keyboard focus, if any.
    virtual std::optional<quint32> focusedWindowDisplayID() const = 0;
    // The pointer's position in screen coordinates, if known.
    virtual std::optional<QPointF> pointerLocation() const = 0;

Q_SIGNALS:
    void screensChanged();
};

} // namespace larkspire
