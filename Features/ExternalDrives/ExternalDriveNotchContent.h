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
    bool isExpandable() const override { return false; }
    bool expandsOnTap() const override { return false; }
    bool isRestorable() const override { return true; }
    bool usesContentResizeEffect() const override { return true; }
    bool staysOpenWhenPointerLeaves() const override { return false; }
    bool isSwipeDismissable() const override { return true; }
    std::function<void()> windowLink() const override { return onOpen_; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override { return size(baseWidth, baseHeight); }
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override { return cornerRadius(baseRadius); }
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override { return makeView(); }

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

private:
    ExternalDriveModel drive_;
    std::function<void()> onOpen_;
    std::shared_ptr<ExternalDriveNoticeModel> model_;
};

} // namespace larkspire
