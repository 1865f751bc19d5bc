pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Larkspire.Features.HUD
import Larkspire.NotchSettings

// The HUD's settings page: each HUD on or off, how long each stays, its look,
// the feedback sound, and which keys the program holds.
Item {
    id: page

    property HUDSettingsStore settings
    property HardwareHUDMonitor monitor
    // The settings window's view of the application settings; reads isDefaultActivityStrokeEnabled.
    property NotchSettingsModel applicationSettings

    readonly property bool neutralStroke: applicationSettings ? applicationSettings.isDefaultActivityStrokeEnabled : false
    readonly property var keyTitles: ({
        "volumeUp": qsTr("Volume up"),
        "volumeDown": qsTr("Volume down"),
        "mute": qsTr("Mute"),
        "brightnessUp": qsTr("Brightness up"),
        "brightnessDown": qsTr("Brightness down")
    })

    function titles(names) {
        return names.map(function (name) { return page.keyTitles[name] || name }).join(", ")
    }

    implicitWidth: 460
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 10
        enabled: page.settings !== null

        Label { text: qsTr("HUD"); font.bold: true }
        Switch {
            objectName: "settings.general.hud.brightness"
            text: qsTr("Brightness HUD")
            checked: page.settings ? page.settings.brightnessEnabled : false
            onToggled: page.settings.brightnessEnabled = checked
        }
        Label {
            objectName: "brightnessUnavailable"
            visible: page.monitor !== null && !page.monitor.brightnessAvailable
            text: qsTr("This machine has no built-in backlight: the brightness keys stay with the desktop.")
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Switch {
            objectName: "settings.general.hud.volume"
            text: qsTr("Volume HUD")
            checked: page.settings ? page.settings.volumeEnabled : false
            onToggled: page.settings.volumeEnabled = checked
        }

        Label { text: qsTr("Duration"); font.bold: true }
        RowLayout {
            enabled: page.settings ? page.settings.brightnessEnabled : false
            opacity: enabled ? 1 : 0.5
            Label { text: qsTr("Brightness HUD: %1 s").arg(brightnessSlider.value) }
            Slider {
                id: brightnessSlider
                objectName: "settings.general.hud.brightness.duration"
                from: 1; to: 5; stepSize: 1; snapMode: Slider.SnapAlways
                value: page.settings ? page.settings.brightnessDuration : 2
                onMoved: page.settings.brightnessDuration = Math.round(value)
            }
        }
        RowLayout {
            enabled: page.settings ? page.settings.volumeEnabled : false
            opacity: enabled ? 1 : 0.5
            Label { text: qsTr("Volume HUD: %1 s").arg(volumeSlider.value) }
            Slider {
                id: volumeSlider
                objectName: "settings.general.hud.volume.duration"
                from: 1; to: 5; stepSize: 1; snapMode: Slider.SnapAlways
                value: page.settings ? page.settings.volumeDuration : 2
                onMoved: page.settings.volumeDuration = Math.round(value)
            }
        }

        Label { text: qsTr("Appearance"); font.bold: true }
        RowLayout {
            Label { text: qsTr("Layout") }
            ComboBox {
                objectName: "settings.hud.layoutType.title"
                model: [{ value: "compact", text: qsTr("Compact") }, { value: "expanded", text: qsTr("Expanded") }]
                textRole: "text"
                valueRole: "value"
                currentIndex: page.settings && page.settings.layoutType === "expanded" ? 1 : 0
                onActivated: page.settings.layoutType = currentValue
            }
        }
        RowLayout {
            objectName: page.settings && page.settings.layoutType === "expanded"
                ? "settings.hud.style.title.expanded" : "settings.hud.style.title.compact"
            spacing: 8
            Repeater {
                model: page.settings && page.settings.layoutType === "expanded"
                    ? [{ value: "expandedCompact", text: qsTr("Compact") }, { value: "expandedDetailed", text: qsTr("Detailed") }]
                    : [{ value: "standard", text: qsTr("Standard") }, { value: "compact", text: qsTr("Compact") },
                       { value: "minimal", text: qsTr("Minimal") }]
                delegate: HudStylePreview {
                    required property var modelData
                    style: modelData.value
                    title: modelData.text
                    isSelected: page.settings ? page.settings.style === modelData.value : false
                    indicatorStyle: page.settings ? page.settings.indicatorStyle : "bar"
                    indicatorTintStyle: page.settings ? page.settings.indicatorTintStyle : "levelColor"
                    showsIndicatorGlow: page.settings ? page.settings.indicatorGlowEnabled : true
                    strokeColor: page.settings && page.settings.coloredLevelStrokeEnabled && !page.neutralStroke
                        ? Qt.hsva(0.0924, 0.86, 0.98, 0.3) : Qt.rgba(1, 1, 1, 0.2)
                    onChosen: page.settings.style = modelData.value
                }
            }
        }
        RowLayout {
            objectName: "indicatorStyleRow"
            visible: page.settings ? page.settings.layoutType === "compact" : true
            Label { text: qsTr("Indicator") }
            ComboBox {
                objectName: "settings.general.hud.indicatorStyle"
                model: [{ value: "bar", text: qsTr("Bar") }, { value: "circle", text: qsTr("Circle") }]
                textRole: "text"
                valueRole: "value"
                currentIndex: page.settings && page.settings.indicatorStyle === "circle" ? 1 : 0
                onActivated: page.settings.indicatorStyle = currentValue
            }
        }
        RowLayout {
            Label { text: qsTr("Indicator colour") }
            ComboBox {
                objectName: "settings.general.hud.indicatorTint"
                model: [{ value: "plainWhite", text: qsTr("Plain white") }, { value: "levelColor", text: qsTr("Level colour") },
                        { value: "accentColor", text: qsTr("Accent colour") }]
                textRole: "text"
                valueRole: "value"
                currentIndex: page.settings ? Math.max(indexOfValue(page.settings.indicatorTintStyle), 0) : 1
                onActivated: page.settings.indicatorTintStyle = currentValue
            }
        }
        Switch {
            objectName: "settings.general.hud.coloredStroke"
            text: qsTr("Outline in the level's colour")
            enabled: !page.neutralStroke
            opacity: enabled ? 1 : 0.5
            checked: page.settings ? page.settings.coloredLevelStrokeEnabled : false
            onToggled: page.settings.coloredLevelStrokeEnabled = checked
        }
        Switch {
            objectName: "settings.general.hud.volumeFeedbackSound"
            text: qsTr("Feedback sound after volume steps")
            enabled: page.settings ? page.settings.volumeEnabled : false
            opacity: enabled ? 1 : 0.5
            checked: page.settings ? page.settings.volumeFeedbackSoundEnabled : false
            onToggled: page.settings.volumeFeedbackSoundEnabled = checked
        }
        Switch {
            objectName: "settings.general.hud.indicatorGlow"
            text: qsTr("Indicator glow")
            checked: page.settings ? page.settings.indicatorGlowEnabled : false
            onToggled: page.settings.indicatorGlowEnabled = checked
        }

        Label { text: qsTr("Keys"); font.bold: true }
        Label {
            objectName: "heldKeys"
            text: page.monitor && page.monitor.heldKeys.length > 0
                ? qsTr("Taken from the desktop: %1").arg(page.titles(page.monitor.heldKeys))
                : qsTr("No key is taken from the desktop.")
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "keysHeldElsewhere"
            visible: page.monitor !== null && page.monitor.keysHeldElsewhere.length > 0
            text: page.monitor ? qsTr("Held by another program, tried again every second: %1").arg(page.titles(page.monitor.keysHeldElsewhere)) : ""
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }
}
