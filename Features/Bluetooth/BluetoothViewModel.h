#pragma once

// The Bluetooth audio devices as the rest of the program sees them: the
// shown device's name, type and battery level, whether any device is
// connected, and `connected` each time a device connects while none was.
// It follows the service's two publishers, each delivered on a later turn
// of the main loop; the event is set after the name, level and type, so
// whatever reacts to it reads the device that just connected. Main thread only.

#include "BluetoothAudioDevice.h"

#include "Core/FeatureServices/BluetoothEvent.h"
#include "Foundation/Published.h"
#include "Foundation/Subscription.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

class BluetoothService;

class BluetoothViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one Bluetooth view model is handed to the notch views")
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY deviceChanged)
    Q_PROPERTY(QString deviceSymbol READ deviceSymbol NOTIFY deviceChanged)
    // -1 while no level is known.
    Q_PROPERTY(int batteryLevel READ batteryLevelOrNone NOTIFY deviceChanged)
    Q_PROPERTY(bool hasBatteryLevel READ hasBatteryLevel NOTIFY deviceChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY deviceChanged)
public:
    explicit BluetoothViewModel(BluetoothService& bluetoothService, QObject* parent = nullptr);

    Published<BluetoothAudioDeviceType> deviceType {BluetoothAudioDeviceType::generic, [this] { changed(); }};
    Published<std::optional<BluetoothEvent>> event {std::nullopt};
    Published<bool> connected {false, [this] { changed(); }};
    Published<QString> name {QStringLiteral("Unknown"), [this] { changed(); }};
    Published<std::optional<int>> batteryLevel {std::nullopt, [this] { changed(); }};

    QString deviceName() const { return name.value(); }
    QString deviceSymbol() const { return sfSymbol(deviceType.value()); }
    int batteryLevelOrNone() const { return batteryLevel.value().value_or(-1); }
    bool hasBatteryLevel() const { return batteryLevel.value().has_value(); }
    bool isConnected() const { return connected.value(); }

Q_SIGNALS:
    void deviceChanged();

private:
    void changed() { Q_EMIT deviceChanged(); }
    void receiveDevices(const QList<BluetoothAudioDevice>& devices);
    void receiveLastConnected(const std::optional<BluetoothAudioDevice>& device);
    void show(const BluetoothAudioDevice& device);

    BluetoothService& bluetoothService_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
