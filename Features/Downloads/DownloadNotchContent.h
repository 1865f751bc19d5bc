#pragma once

// The growing downloads in the notch ("download.active"): the newest
// download's thumbnail and its progress, W + 90 wide with the percentage or
// W + 70 with the ring (W + 40 in the pill), expanded W + 150 by H + 65
// (W + 210 by H + 60 in the pill) with its name, folder, progress and rate.
// A click that does not expand it shows the download in the file manager.
// Its priority, outline and width are read from the settings when asked.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class DownloadViewModel;
class SettingsViewModel;
class UserDefaults;

class DownloadNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("download.active"); }

    DownloadNotchContent(DownloadViewModel& downloads, SettingsViewModel& settings, UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    bool expandsOnTap() const override { return true; }
    bool isRestorable() const override { return true; }
    bool usesContentResizeEffect() const override { return true; }
    bool staysOpenWhenPointerLeaves() const override { return false; }
    bool isSwipeDismissable() const override { return true; }
    std::function<void()> windowLink() const override;
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override;

private:
    NotchViewDescription view(const QString& fileName) const;

    DownloadViewModel& downloads_;
    SettingsViewModel& settings_;
    UserDefaults& defaults_;
};

} // namespace larkspire
