pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// The Bluetooth page: the connected-device notice on or off, how long it
// stays, its layout (cards with live previews at fixed samples), how the
// battery is drawn, and the battery-coloured outline. Every control writes
// its setting of the connectivity store at once.
SettingsPageScrollView {
    id: page

    // The connectivity settings store.
    required property var settings
    // The application settings as the settings window shows them: the notch's
    // outline, and whether the neutral activity stroke holds the battery outline.
    required property NotchSettingsModel applicationSettings

    readonly property bool showsNotchStroke: applicationSettings.isShowNotchStrokeEnabled
    readonly property bool usesDefaultActivityStroke: applicationSettings.isDefaultActivityStrokeEnabled
    // None without the notch's outline; green at 30 % for the battery outline
    // unless the neutral stroke applies; else white at 20 %.
    readonly property color previewStrokeColor: !showsNotchStroke ? "transparent"
        : settings.isBluetoothBatteryStrokeEnabled && !usesDefaultActivityStroke ? Qt.rgba(0.204, 0.78, 0.349, 0.3)
        : Qt.rgba(1, 1, 1, 0.2)

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function whole(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }

    objectName: "settings.bluetooth.root"

    SettingsCard {
        title: "settings.bluetooth.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.temporary.bluetooth"
            Layout.fillWidth: true
            title: "settings.bluetooth.temporaryActivity.title"
            description: "settings.bluetooth.temporaryActivity2.desc"
            systemImage: "bluetooth.circle.fill"
            color: "#007AFF"
            isOn: page.settings.isBluetoothTemporaryActivityEnabled
            onEdited: isOn => page.settings.isBluetoothTemporaryActivityEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.bluetooth.card.duration"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: "settings.activities.temporary.bluetooth.duration"
            Layout.fillWidth: true
            enabled: page.settings.isBluetoothTemporaryActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.bluetooth.duration.title"
            description: "settings.bluetooth.duration2.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.settings.bluetoothTemporaryActivityDuration
            onEdited: value => page.settings.bluetoothTemporaryActivityDuration = page.whole(value)
        }
    }

    SettingsCard {
        title: "settings.bluetooth.card.appearance"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            objectName: "settings.activities.temporary.bluetooth.style"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            options: ["compact", "detailed"]
            itemHeight: 72
            headerTitle: page.text("settings.bluetooth.style.headerTitle")
            headerDescription: page.text("settings.bluetooth.style.headerDesc")
            selection: page.settings.bluetoothAppearanceStyle
            title: option => page.text("settings.bluetooth.appearanceStyle." + option)
            cardFace: BluetoothStylePreview {
                indicatorStyle: page.settings.bluetoothBatteryIndicatorStyle
                strokeColor: page.previewStrokeColor
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.bluetooth.style.headerTitle")
            onSelected: option => {
                page.settings.bluetoothAppearanceStyle = option
                selection = Qt.binding(() => page.settings.bluetoothAppearanceStyle)
            }
        }
        SettingsRowDivider { leadingInset: 0; opacity: 0.6 }
        SettingsMenuRow {
            objectName: "settings.activities.temporary.bluetooth.batteryIndicator"
            Layout.fillWidth: true
            title: "settings.bluetooth.batteryIndicator.title"
            description: "settings.bluetooth.batteryIndicator2.desc"
            options: ["percent", "circle"]
            optionTitle: option => "settings.bluetooth.batteryIndicatorStyle." + option
            selection: page.settings.bluetoothBatteryIndicatorStyle
            onEdited: option => page.settings.bluetoothBatteryIndicatorStyle = option
        }
        SettingsRowDivider { leadingInset: 0; opacity: 0.6 }
        SettingsStrokeToggleRow {
            objectName: "settings.activities.temporary.bluetooth.batteryStroke"
            Layout.fillWidth: true
            enabled: !page.usesDefaultActivityStroke
            opacity: enabled ? 1 : 0.5
            title: "settings.bluetooth.batteryColoredStroke.title"
            description: "settings.bluetooth.batteryColoredStroke.desc"
            isOn: page.settings.isBluetoothBatteryStrokeEnabled
            onEdited: isOn => page.settings.isBluetoothBatteryStrokeEnabled = isOn
        }
    }
}
