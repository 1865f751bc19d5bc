/*
 * Describes to the notch which QML view to load for the AirDrop zone, the combined zones and a
 * running share. Each description pairs a view file with the same AirDrop view model, so the views
 * read live state from one object. The view model is held through a QPointer, which turns null if
 * it is destroyed first, whereas settings and defaults are plain references that must outlive the
 * contents.
 */
#include "AirDropNotchContents.h"

#include "AirDropNotchViewModel.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

namespace {

QUrl airDropView(const QString& file)
{
    // The argument is a bare file name: AirDropNotchView.qml gives
    // qrc:/Larkspire/Features/AirDrop/Views/AirDropNotchView.qml.
    return QUrl(QStringLiteral("qrc:/Larkspire/Features/AirDrop/Views/") + file);
}

} // namespace

AirDropDropZoneNotchContent::AirDropDropZoneNotchContent(AirDropNotchViewModel& viewModel) : viewModel_(&viewModel)
{
}

NotchViewDescription AirDropDropZoneNotchContent::view(const QString& file) const
{
    return {airDropView(file), viewModel_.data(), {}};
}

AirDropNotchContent::AirDropNotchContent(AirDropNotchViewModel& viewModel, SettingsViewModel& settings)
    : AirDropDropZoneNotchContent(viewModel), settings_(settings)
{
}

QColor AirDropNotchContent::strokeColor() const
{
    // The setting is read on each call, not stored at construction.
    return NotchActivityStroke::of(
        settings_.application().isDefaultActivityStrokeEnabled.value(), QColor::fromRgbF(0, 0.478f, 1), 0.3f);
}

NotchViewDescription AirDropNotchContent::makeView() const
{
    return view(QStringLiteral("AirDropNotchView.qml"));
}

DragAndDropCombinedNotchContent::DragAndDropCombinedNotchContent(AirDropNotchViewModel& viewModel)
    : AirDropDropZoneNotchContent(viewModel)
{
}

NotchViewDescription DragAndDropCombinedNotchContent::makeView() const
{
    return view(QStringLiteral("DragAndDropCombinedNotchView.qml"));
}

AirDropActiveNotchContent::AirDropActiveNotchContent(AirDropNotchViewModel& viewModel, const UserDefaults& defaults)
    : viewModel_(&viewModel), defaults_(defaults)
{
}

int AirDropActiveNotchContent::priority() const
{
    // Looked up in the defaults on each call, so the content holds no stale copy of the number.
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::airDropTransferActive, defaults_);
}

NotchViewDescription AirDropActiveNotchContent::makeView() const
{
    return {airDropView(QStringLiteral("AirDropActiveNotchView.qml")), viewModel_.data(), {}};
}

NotchViewDescription AirDropActiveNotchContent::makeExpandedView() const
{
    return {airDropView(QStringLiteral("AirDropExpandedActiveNotchView.qml")), viewModel_.data(), {}};
}

} // namespace larkspire
