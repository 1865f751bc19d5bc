#pragma once

// The growing downloads in the notch ("download.active"): the newest
// download's thumbnail and its progress, W + 90 wide with the percentage or
// W + 70 with the ring (W + 40 in the pill), expanded W + 150 by H + 65
// (W + 210 by H + 60 in the pill) with its name, folder, progress and rate.
// A click that does not expand it shows the download in the file manager.
// Its priority, outline and width are read from the settings when asked.

#include "Core/Notch/FixedOutlineNotchContent.h"

namespace larkspire {

class DownloadViewModel;
class SettingsViewModel;
class UserDefaults;

class DownloadNotchContent final : public FixedOutlineNotchContent {
public:
    static QString contentID() { return QStringLiteral("download.active"); }

    DownloadNotchContent(DownloadViewModel& downloads, SettingsViewModel& settings, UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    std::function<void()> windowLink() const override;
    // The outline's collapsed width is the percentage's; the ring is narrower.
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }

private:
    NotchViewDescription view(const QString& fileName) const;

    DownloadViewModel& downloads_;
    SettingsViewModel& settings_;
    UserDefaults& defaults_;
};

} // namespace larkspire
