#pragma once

// "settings.softwareUpdate": the live activity that stays while an update is
// offered. Compact, the program's logo and whether the update waits to be
// installed; tapped, a card with the new version and one button that installs
// the downloaded update or shows it. It ranks above every feature's activity.
// Its window link opens the Software Update page.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class SoftwareUpdater;

class SoftwareUpdateNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static constexpr int activityPriority = 10002;

    SoftwareUpdateNotchContent(SoftwareUpdater& updater, std::function<void()> openUpdatePage);

    static QString contentID() { return QStringLiteral("settings.softwareUpdate"); }

    QString id() const override { return contentID(); }
    int priority() const override { return activityPriority; }
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    std::function<void()> windowLink() const override { return openUpdatePage_; }

    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 70, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 120, baseHeight + 65};
    }
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 40, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 180, baseHeight + 60};
    }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }

private:
    NotchViewDescription view(const char* file) const;

    QPointer<SoftwareUpdater> updater_;
    std::function<void()> openUpdatePage_;
};

} // namespace larkspire
