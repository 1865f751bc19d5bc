#pragma once

// The connected-device notice, "bluetooth.connected": the device's symbol,
// name and battery level in the compact or the detailed layout. It keeps no
// copy of the device: its size, radii, outline and views read the view model
// and the settings whenever they are asked, so they follow both live.

#include "Core/FeatureServices/BluetoothConnectionNotice.h"
#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <optional>

namespace larkspire {

class ApplicationSettingsStore;
class BluetoothViewModel;
class ConnectivitySettingsStore;
class SettingsViewModel;

class BluetoothConnectedNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("bluetooth.connected"); }
    // Red at 19 or less, yellow from 20 to 49, green from 50.
    static QColor batteryColor(int level);
    // The notice of `viewModel`'s device, as the connectivity handler shows it.
    static BluetoothConnectionNotice notice(BluetoothViewModel& viewModel, SettingsViewModel& settingsViewModel);

    BluetoothConnectedNotchContent(BluetoothViewModel& viewModel, ConnectivitySettingsStore& settings,
        const ApplicationSettingsStore& applicationSettings);

    QString id() const override { return contentID(); }
    QColor strokeColor() const override;
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return size(baseWidth, baseHeight);
    }

private:
    bool isDetailed() const;
    bool isCircle() const;

    BluetoothViewModel& viewModel_;
    ConnectivitySettingsStore& settings_;
    const ApplicationSettingsStore& applicationSettings_;
};

} // namespace larkspire
