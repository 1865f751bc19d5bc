#pragma once

// The one source of the machine's power state for the whole program: on
// external power, the battery's charge in percent, charging, and the
// power-saving mode, and whether there is a battery at all. With monitoring on it starts the platform's sources at
// once; each reading is published (every value, repeats included) and then
// handed to the change handler. A power-saving change is published without
// calling the handler. With monitoring off the values stay false, 0, false,
// false. Main thread only.

#include "PowerStateProviding.h"

#include "Foundation/Published.h"
#include "Platform/PowerPlatformServices.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class PowerService final : public QObject, public PowerStateProviding {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one power service is handed to the power notices")
    Q_PROPERTY(bool onACPower READ onACPower NOTIFY onACPowerChanged)
    Q_PROPERTY(int batteryLevel READ batteryLevel NOTIFY batteryLevelChanged)
    Q_PROPERTY(bool isCharging READ isCharging NOTIFY isChargingChanged)
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY hasBatteryChanged)
    Q_PROPERTY(bool isLowPowerMode READ isLowPowerMode NOTIFY isLowPowerModeChanged)
public:
    PowerService(PowerPlatformServices platform, bool startMonitoring, QObject* parent = nullptr);
    ~PowerService() override;

    bool onACPower() const override { return onACPower_.value(); }
    int batteryLevel() const override { return batteryLevel_.value(); }
    bool hasBattery() const override { return hasBattery_.value(); }
    bool hasReading() const override { return hasReading_; }
    bool isCharging() const { return isCharging_.value(); }
    bool isLowPowerMode() const { return isLowPowerMode_.value(); }
    void setPowerStateChangeHandler(ChangeHandler handler) override { handler_ = std::move(handler); }

    // Publishes one reading (the level clamped to 0...100), then calls the handler.
    void updatePowerState(const PowerSourceReading& reading);

Q_SIGNALS:
    void onACPowerChanged();
    void batteryLevelChanged();
    void isChargingChanged();
    void hasBatteryChanged();
    void isLowPowerModeChanged();

private:
    PowerPlatformServices platform_;
    Published<bool> onACPower_ {false, [this] { Q_EMIT onACPowerChanged(); }};
    Published<int> batteryLevel_ {0, [this] { Q_EMIT batteryLevelChanged(); }};
    Published<bool> isCharging_ {false, [this] { Q_EMIT isChargingChanged(); }};
    // Until the first reading says otherwise, a battery is taken to be there.
    Published<bool> hasBattery_ {true, [this] { Q_EMIT hasBatteryChanged(); }};
    Published<bool> isLowPowerMode_ {false, [this] { Q_EMIT isLowPowerModeChanged(); }};
    bool hasReading_ = false;
    ChangeHandler handler_;
};

} // namespace larkspire
