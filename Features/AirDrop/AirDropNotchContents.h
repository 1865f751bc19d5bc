#pragma once

// What the notch shows for AirDrop and file drags: the AirDrop drop zone
// ("airdrop") where it is the only zone offered, the combined zones
// ("dragAndDrop.combined", AirDrop left and the tray right) and the share
// that follows a drop ("airDrop.transferActive": a spinning ring, then a check
// mark or a warning). The drop zones lie above every priority a user can set.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class AirDropNotchViewModel;
class SettingsViewModel;
class UserDefaults;

// A drop-zone panel: base width + 40 by base height + 110, compact and expanded alike.
class AirDropDropZoneNotchContent : public NotchContentProtocol {
public:
    static constexpr int dropZonePriority = 10001;

    int priority() const override { return dropZonePriority; }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 40, baseHeight + 110}; }
    NotchCornerRadii cornerRadius(double) const override { return {24, 36}; }
    // A drag is on: hovering brings no home pages over the zone.
    bool opensHomePagesOnHover() const override { return false; }

protected:
    explicit AirDropDropZoneNotchContent(AirDropNotchViewModel& viewModel);
    NotchViewDescription view(const QString& file) const;

private:
    QPointer<AirDropNotchViewModel> viewModel_;
};

class AirDropNotchContent final : public AirDropDropZoneNotchContent {
public:
    static QString contentID() { return QStringLiteral("airdrop"); }

    AirDropNotchContent(AirDropNotchViewModel& viewModel, SettingsViewModel& settings);

    QString id() const override { return contentID(); }
    QColor strokeColor() const override;
    NotchViewDescription makeView() const override;

private:
    SettingsViewModel& settings_;
};

// Two zones side by side: base width + 200 by base height + 110 in both
// forms, and in the pill a rounded panel, not a round one, so neither zone
// reaches past its outline.
class DragAndDropCombinedNotchContent final : public AirDropDropZoneNotchContent, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("dragAndDrop.combined"); }

    explicit DragAndDropCombinedNotchContent(AirDropNotchViewModel& viewModel);

    QString id() const override { return contentID(); }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 200, baseHeight + 110}; }
    NotchViewDescription makeView() const override;

    double dynamicIslandCornerRadius(double height) const override { return height * 0.2; }
    double expandedDynamicIslandCornerRadius(double height) const override { return height * 0.2; }
};

class AirDropActiveNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("airDrop.transferActive"); }

    AirDropActiveNotchContent(AirDropNotchViewModel& viewModel, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    // The user's override of the AirDrop transfer row, else 5.
    int priority() const override;
    QColor strokeColor() const override { return QColor::fromRgbF(0, 0.478f, 1, 0.3f); }
    bool isExpandable() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 70, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 120, baseHeight + 70};
    }
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 36}; }
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 45, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 150, baseHeight + 70};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.3; }

private:
    QPointer<AirDropNotchViewModel> viewModel_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
