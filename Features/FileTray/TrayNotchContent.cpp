/*
 * Describes the tray's drop zone to the notch: a white outline whose opacity follows the settings,
 * and a QML view given the panel model and the object that tracks the drop target.
 */
#include "TrayNotchContent.h"

#include "FileTrayPanelModel.h"

#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

TrayNotchContent::TrayNotchContent(SettingsViewModel& settings, FileTrayPanelModel& panel, QObject* zoneState)
    : settings_(settings), panel_(&panel), zoneState_(zoneState)
{
}

QColor TrayNotchContent::strokeColor() const
{
    const bool isDefault = settings_.application().isDefaultActivityStrokeEnabled.value();
    return QColor::fromRgbF(1, 1, 1, isDefault ? 0.2f : 0.3f);
}

NotchViewDescription TrayNotchContent::makeView() const
{
    // The cast to `QObject*` stores a plain object pointer that QML can read, null when no zone
    // state was given or it has been destroyed.
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/FileTray/Views/TrayNotchView.qml")), panel_.data(),
        {{QStringLiteral("zoneState"), QVariant::fromValue<QObject*>(zoneState_.data())}}};
}

} // namespace larkspire
