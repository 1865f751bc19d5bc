/*
 * Describes the notch's notice for one drive event: its outline, its sizes and the QML view with
 * its model. The sizes add fixed margins to the base measures they are given, so a 200 by 30 base
 * gives 320 by 90 in `size`. The eject action goes to the notice model, while the open action
 * stays with this content.
 */
#include "ExternalDriveNotchContent.h"

#include "ExternalDriveNoticeModel.h"

#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

ExternalDriveNotchContent::ExternalDriveNotchContent(
    ExternalDriveModel drive, std::function<void()> onOpen, std::function<void()> onEject)
    : drive_(std::move(drive)), onOpen_(std::move(onOpen))
{
    // Built from `drive_`, as the parameter has already been moved from. `deleteLater` puts the
    // deletion off to the event loop, so a model released during one of its own calls survives
    // that call.
    model_ = std::shared_ptr<ExternalDriveNoticeModel>(new ExternalDriveNoticeModel(drive_, std::move(onEject)),
        [](ExternalDriveNoticeModel* model) { model->deleteLater(); });
}

ExternalDriveNotchContent::~ExternalDriveNotchContent() = default;

QColor ExternalDriveNotchContent::strokeColor() const
{
    return QColor::fromRgbF(1, 1, 1, 0.2f);
}

QSizeF ExternalDriveNotchContent::size(double baseWidth, double baseHeight) const
{
    return {baseWidth + 120, baseHeight + 60};
}

NotchCornerRadii ExternalDriveNotchContent::cornerRadius(double) const
{
    return {20, 38};
}

QSizeF ExternalDriveNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 170, baseHeight + 60};
}

QSizeF ExternalDriveNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 120, baseHeight + 60};
}

NotchViewDescription ExternalDriveNotchContent::makeView() const
{
    return {QmlModuleImports::url(QStringLiteral("Larkspire.Features.ExternalDrives"),
                QStringLiteral("Views/ExternalDriveNotificationView.qml")),
        model_.get(), {}};
}

} // namespace larkspire
