/*
 * Judges from the pointer's movement whether it is beside the notch, and reports when the answer
 * changes. A movement leads to a position lookup and then to evaluate(), which applies the rule to
 * geometry fetched afresh; setRevealed() lets only a change through. While no position is known,
 * the last answer stands.
 */
#include "App/MenuBarRevealMonitor.h"

#include <cmath>

namespace larkspire {

namespace {

constexpr double margin = 4;

} // namespace

MenuBarRevealMonitor::MenuBarRevealMonitor(std::unique_ptr<GlobalPointerEventSource> motion,
    std::function<std::optional<QPointF>()> pointerLocation, QObject* parent)
    : QObject(parent), motion_(std::move(motion)), pointerLocation_(std::move(pointerLocation))
{
    connect(motion_.get(), &GlobalPointerEventSource::pointerMoved, this, [this] {
        if (const std::optional<QPointF> location = pointerLocation_()) {
            evaluate(*location);
        }
    });
}

void MenuBarRevealMonitor::start(GeometryProvider geometry, std::function<void(bool)> onRevealChange)
{
    geometry_ = std::move(geometry);
    onRevealChange_ = std::move(onRevealChange);
    if (isMonitoring_) {
        return;
    }
    isMonitoring_ = true;
    motion_->start(GlobalPointerEventSource::Kind::motion);
    if (const std::optional<QPointF> location = pointerLocation_()) {
        evaluate(*location);
    }
}

void MenuBarRevealMonitor::stop()
{
    motion_->stop();
    isMonitoring_ = false;
    // The callback is still set, so it hears the change to false.
    setRevealed(false);
}

void MenuBarRevealMonitor::evaluate(QPointF location)
{
    const std::optional<Geometry> geometry = geometry_ ? geometry_() : std::nullopt;
    if (!geometry || location.y() < geometry->topCenter.y() - margin) {
        setRevealed(false);
        return;
    }
    const double dx = std::abs(location.x() - geometry->topCenter.x());
    // With the top centre at (960, 0), a housing width of 200, an activity width of 400 and a
    // height of 32, this holds for more than 100 and up to 204 to either side, and down to y 36.
    // Over the housing itself the answer is false.
    setRevealed(location.y() <= geometry->topCenter.y() + geometry->height + margin
        && dx <= geometry->activityWidth / 2 + margin && dx > geometry->housingWidth / 2);
}

void MenuBarRevealMonitor::setRevealed(bool revealed)
{
    if (revealed == isRevealed_) {
        return;
    }
    // Stored first, so isRevealed() already gives the new state inside the callback.
    isRevealed_ = revealed;
    if (onRevealChange_) {
        onRevealChange_(revealed);
    }
}

} // namespace larkspire
