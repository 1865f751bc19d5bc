import QtQuick
import Larkspire.Features.Power

// The charger notice: "Charging" or "Plugged In" with the live level; yellow
// in power-saving mode, else green above 20 % and red at 20 % or below.
BatteryCompactStatusView {
    id: view

    property PowerService model

    readonly property bool isLowPowerMode: model ? model.isLowPowerMode : false

    objectName: "chargerNotchView"
    title: model && model.isCharging ? "Charging" : "Plugged In"
    batteryLevel: model ? model.batteryLevel : 0
    tint: isLowPowerMode ? "#FFCC00" : batteryLevel > 20 ? "#34C759" : "#FF3B30"
}
