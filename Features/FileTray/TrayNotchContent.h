#pragma once

// The tray's drop zone, "tray": shown while files are dragged towards the
// notch and the tray is the zone the drag-and-drop mode offers; a large
// dashed target, the same size compact and expanded, above every priority a
// user can set, lit while the pointer is over it. Its outline is brighter unless the default activity stroke is on.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class FileTrayPanelModel;
class SettingsViewModel;

class TrayNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("tray"); }
    static constexpr int dropZonePriority = 10001;

    // The view is drawn over the tray's panel model, which it only holds; the
    // zone lights up while `zoneState`'s `targetedDropTarget` is "tray" (none: never).
    TrayNotchContent(SettingsViewModel& settings, FileTrayPanelModel& panel, QObject* zoneState = nullptr);

    QString id() const override { return contentID(); }
    int priority() const override { return dropZonePriority; }
    QColor strokeColor() const override;
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 40, baseHeight + 110}; }
    NotchCornerRadii cornerRadius(double) const override { return {24, 36}; }
    NotchViewDescription makeView() const override;
    // A drag is on: hovering brings no home pages over the zone.
    bool opensHomePagesOnHover() const override { return false; }

    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

private:
    SettingsViewModel& settings_;
    QPointer<FileTrayPanelModel> panel_;
    QPointer<QObject> zoneState_;
};

} // namespace larkspire
