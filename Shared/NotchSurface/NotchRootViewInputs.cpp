/*
 * Holds what the view binds to and signals a property only when its value really changes. The
 * single-value setters hand their field and signal to assign(), which compares, writes and then
 * emits, so setting the same value again wakes no binding. The accessory's component and model
 * share one setter and one signal, because the accessory view is created from the two together.
 */
#include "Shared/NotchSurface/NotchRootViewInputs.h"

namespace larkspire {

namespace {

// Stores `value` and announces it, only when it differs.
template <typename Owner, typename Field, typename Value>
void assign(Owner* owner, Field& field, const Value& value, void (Owner::*changed)())
{
    // The comparison is exact, for the doubles too: setting 0.4 over 0.4 stays silent, 0.41
    // signals.
    if (field != value) {
        // Written before the signal, as a handler that reads the property back must find the new
        // value.
        field = value;
        Q_EMIT(owner->*changed)();
    }
}

} // namespace

NotchRootViewInputs::NotchRootViewInputs(QObject* parent) : QObject(parent)
{
}

void NotchRootViewInputs::setBackgroundStyle(const QString& style)
{
    assign(this, backgroundStyle_, style, &NotchRootViewInputs::backgroundStyleChanged);
}

void NotchRootViewInputs::setGlassTint(double tint)
{
    assign(this, glassTint_, tint, &NotchRootViewInputs::glassTintChanged);
}

void NotchRootViewInputs::setShowNotchStrokeEnabled(bool enabled)
{
    assign(this, isShowNotchStrokeEnabled_, enabled, &NotchRootViewInputs::isShowNotchStrokeEnabledChanged);
}

void NotchRootViewInputs::setDefaultActivityStrokeEnabled(bool enabled)
{
    assign(this, isDefaultActivityStrokeEnabled_, enabled, &NotchRootViewInputs::isDefaultActivityStrokeEnabledChanged);
}

void NotchRootViewInputs::setStrokeOpacity(double opacity)
{
    assign(this, strokeOpacity_, opacity, &NotchRootViewInputs::strokeOpacityChanged);
}

void NotchRootViewInputs::setStrokeWidth(double width)
{
    assign(this, strokeWidth_, width, &NotchRootViewInputs::strokeWidthChanged);
}

void NotchRootViewInputs::setHiddenInFullscreen(bool hidden)
{
    assign(this, isHiddenInFullscreen_, hidden, &NotchRootViewInputs::isHiddenInFullscreenChanged);
}

void NotchRootViewInputs::setContextMenu(NotchContextMenuPresenter* menu)
{
    // The field is a QPointer that turns null when the menu is destroyed, so setting null after
    // that finds no difference and emits nothing.
    assign(this, contextMenu_, menu, &NotchRootViewInputs::contextMenuChanged);
}

void NotchRootViewInputs::setDropDestination(NotchDropDestination* destination)
{
    assign(this, dropDestination_, destination, &NotchRootViewInputs::dropDestinationChanged);
}

void NotchRootViewInputs::setAccessory(const QUrl& component, QObject* model)
{
    if (accessoryComponent_ == component && accessoryModel_ == model) {
        return;
    }
    // Both are stored before the one signal, so no handler sees the new component with the old
    // model.
    accessoryComponent_ = component;
    accessoryModel_ = model;
    Q_EMIT accessoryChanged();
}

} // namespace larkspire
