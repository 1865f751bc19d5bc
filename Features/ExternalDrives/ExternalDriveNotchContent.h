#pragma once

// The notice of one drive event, "externalDrives.drive": the drive's icon,
// name and a one-line subtitle, with an eject button for a connected
// ejectable drive. Every drive notice has that one id, so a newer one
// replaces the one shown. A click on the notice runs `onOpen`.

#include "ExternalDriveModel.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <functional>
#include <memory>

namespace larkspire {

class ExternalDriveNoticeModel;

class ExternalDriveNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("externalDrives.drive"); }

    ExternalDriveNotchContent(
        ExternalDriveModel drive, std::function<void()> onOpen, std::function<void()> onEject = {});
    ~ExternalDriveNotchContent() override;

    const ExternalDriveModel& drive() const { return drive_; }
    const ExternalDriveNoticeModel& model() const { return *model_; }

    QString id() const override { return contentID(); }
    int priority() const override { return 0; }
    QColor strokeColor() const override;
    std::function<void()> windowLink() const override { return onOpen_; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;

private:
    ExternalDriveModel drive_;
    std::function<void()> onOpen_;
    std::shared_ptr<ExternalDriveNoticeModel> model_;
};

} // namespace larkspire
