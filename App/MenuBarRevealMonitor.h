#pragma once

// Tells whether the pointer is in the strips beside the notch that a collapsed
// activity covers, where the top panel would otherwise be reached; the notch
// stops showing that activity while they are revealed. Follows every pointer
// movement while started and reports only changes. Screen coordinates, y down.

#include "Platform/GlobalPointerEventSource.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class MenuBarRevealMonitor : public QObject {
    Q_OBJECT
public:
    struct Geometry {
        // The centre of the notch's top edge.
        QPointF topCenter;
        double housingWidth = 0;
        double activityWidth = 0;
        double height = 0;
        bool operator==(const Geometry&) const = default;
    };
    using GeometryProvider = std::function<std::optional<Geometry>()>;

    MenuBarRevealMonitor(std::unique_ptr<GlobalPointerEventSource> motion,
        std::function<std::optional<QPointF>()> pointerLocation, QObject* parent = nullptr);

    // Replaces provider and callback; when not yet monitoring, starts and judges
    // the current pointer position once.
    void start(GeometryProvider geometry, std::function<void(bool)> onRevealChange);
    // Stops; a revealed state is reported as false once.
    void stop();
    bool isRevealed() const { return isRevealed_; }
    // The reveal rule for one pointer position.
    void evaluate(QPointF location);

private:
    void setRevealed(bool revealed);

    std::unique_ptr<GlobalPointerEventSource> motion_;
    std::function<std::optional<QPointF>()> pointerLocation_;
    GeometryProvider geometry_;
    std::function<void(bool)> onRevealChange_;
    bool isMonitoring_ = false;
    bool isRevealed_ = false;
};

} // namespace larkspire
