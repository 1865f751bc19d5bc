pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// The Battery page: the three notices on or off, how long each stays, the
// layout of the low and full notices (cards with live previews at fixed
// samples), the two sounds and the two thresholds. Every control writes its
// setting at once; sliders store whole numbers, halves away from zero.
SettingsPageScrollView {
    id: page

    // The battery settings store.
    required property var batterySettings
    // The application settings as the settings window shows them: the notch's outline.
    required property NotchSettingsModel appearanceSettings

    readonly property bool showsNotchStroke: appearanceSettings.isShowNotchStrokeEnabled
    readonly property bool usesDefaultActivityStroke: appearanceSettings.isDefaultActivityStrokeEnabled

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function whole(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }
    // The previews' outline: none without the notch's outline, neutral white
    // under the default activity stroke, else red (low) or green (full) at 30 %.
    function previewStrokeColor(kind) {
        if (!showsNotchStroke) {
            return "transparent"
        }
        if (usesDefaultActivityStroke) {
            return Qt.rgba(1, 1, 1, 0.2)
        }
        return kind === "lowBattery" ? Qt.rgba(1, 0.231, 0.188, 0.3) : Qt.rgba(0.204, 0.78, 0.349, 0.3)
    }

    objectName: "settings.battery.root"

    SettingsCard {
        title: "settings.battery.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.temporary.charger"
            Layout.fillWidth: true
            title: "settings.battery.charging.title"
            description: "settings.battery.charging.desc"
            systemImage: "bolt.fill"
            color: "#007AFF"
            isOn: page.batterySettings.isChargerTemporaryActivityEnabled
            onEdited: isOn => page.batterySettings.isChargerTemporaryActivityEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.temporary.lowPower"
            Layout.fillWidth: true
            title: "settings.battery.lowPower2.title"
            description: "settings.battery.lowPower2.desc"
            systemImage: "battery.25"
            color: "#FF3B30"
            isOn: page.batterySettings.isLowPowerTemporaryActivityEnabled
            onEdited: isOn => page.batterySettings.isLowPowerTemporaryActivityEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.temporary.fullPower"
            Layout.fillWidth: true
            title: "settings.battery.fullyCharged.title"
            description: "settings.battery.fullyCharged.desc"
            systemImage: "battery.100"
            color: "#34C759"
            isOn: page.batterySettings.isFullPowerTemporaryActivityEnabled
            onEdited: isOn => page.batterySettings.isFullPowerTemporaryActivityEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.battery.card.duration"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: "settings.activities.temporary.charger.duration"
            Layout.fillWidth: true
            enabled: page.batterySettings.isChargerTemporaryActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.battery.chargingDuration.title"
            description: "settings.battery.chargingDuration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.batterySettings.chargerTemporaryActivityDuration
            onEdited: value => page.batterySettings.chargerTemporaryActivityDuration = page.whole(value)
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.temporary.lowPower.duration"
            Layout.fillWidth: true
            enabled: page.batterySettings.isLowPowerTemporaryActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.battery.lowBatteryDuration.title"
            description: "settings.battery.lowPowerDuration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.batterySettings.lowPowerTemporaryActivityDuration
            onEdited: value => page.batterySettings.lowPowerTemporaryActivityDuration = page.whole(value)
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.temporary.fullPower.duration"
            Layout.fillWidth: true
            enabled: page.batterySettings.isFullPowerTemporaryActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.battery.fullBatteryDuration.title"
            description: "settings.battery.fullPowerDuration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.batterySettings.fullPowerTemporaryActivityDuration
            onEdited: value => page.batterySettings.fullPowerTemporaryActivityDuration = page.whole(value)
        }
    }

    SettingsCard {
        title: "settings.battery.card.lowBattery"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            id: lowStylePicker
            objectName: "settings.battery.lowBatteryStyle"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["standard", "compact"]
            itemHeight: 82
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            headerTitle: page.text("settings.battery.lowBatteryStyle.headerTitle")
            headerDescription: page.text("settings.battery.lowBatteryStyle.headerDesc")
            selection: page.batterySettings.lowPowerStyle
            title: option => page.text("settings.battery.notificationStyle." + option)
            cardFace: BatteryStylePreview {
                kind: "lowBattery"
                standardHeight: 56
                strokeColor: page.previewStrokeColor("lowBattery")
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.battery.lowBatteryStyle.headerTitle")
            onSelected: option => {
                page.batterySettings.lowPowerStyle = option
                selection = Qt.binding(() => page.batterySettings.lowPowerStyle)
            }
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsToggleRow {
            objectName: "settings.activities.lowBatterySound"
            Layout.fillWidth: true
            title: "settings.battery.lowBatterySound.title"
            description: "settings.battery.lowBatterySound2.desc"
            systemImage: "speaker.wave.2.fill"
            color: "#FF2D55"
            isOn: page.batterySettings.lowBatterySound
            onEdited: isOn => page.batterySettings.lowBatterySound = isOn
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.temporary.lowPower.threshold"
            Layout.fillWidth: true
            title: "settings.battery.lowPowerThreshold.title"
            description: "settings.battery.lowBatteryThreshold.desc"
            from: 5
            to: 50
            step: 1
            suffix: "%"
            value: page.batterySettings.lowPowerNotificationThreshold
            onEdited: value => page.batterySettings.lowPowerNotificationThreshold = page.whole(value)
        }
    }

    SettingsCard {
        title: "settings.battery.card.fullBattery"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            id: fullStylePicker
            objectName: "settings.battery.fullBatteryStyle"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["standard", "compact"]
            itemHeight: 82
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            headerTitle: page.text("settings.battery.fullBatteryStyle.headerTitle")
            headerDescription: page.text("settings.battery.fullBatteryStyle.headerDesc")
            selection: page.batterySettings.fullPowerStyle
            title: option => page.text("settings.battery.notificationStyle." + option)
            cardFace: BatteryStylePreview {
                kind: "fullBattery"
                standardHeight: 52
                strokeColor: page.previewStrokeColor("fullBattery")
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.battery.fullBatteryStyle.headerTitle")
            onSelected: option => {
                page.batterySettings.fullPowerStyle = option
                selection = Qt.binding(() => page.batterySettings.fullPowerStyle)
            }
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsToggleRow {
            objectName: "settings.activities.fullBatterySound"
            Layout.fillWidth: true
            title: "settings.battery.fullBatterySound.title"
            description: "settings.battery.fullBatterySound2.desc"
            systemImage: "speaker.wave.2.fill"
            color: "#FF2D55"
            isOn: page.batterySettings.fullBatterySound
            onEdited: isOn => page.batterySettings.fullBatterySound = isOn
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.temporary.fullPower.threshold"
            Layout.fillWidth: true
            title: "settings.battery.fullChargeThreshold.title"
            description: "settings.battery.fullChargeThreshold.desc"
            from: 50
            to: 100
            step: 1
            suffix: "%"
            value: page.batterySettings.fullPowerNotificationThreshold
            onEdited: value => page.batterySettings.fullPowerNotificationThreshold = page.whole(value)
        }
    }
}
