pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings
import Larkspire.Features.HUD

// The HUD's settings page: each HUD on or off, how long each stays, its look
// (layout family, style cards with live miniatures, indicator, tint, outline),
// the feedback sound and the glow, and which keys the program holds. Every
// control writes its setting at once.
SettingsPageScrollView {
    id: page

    required property HUDSettingsStore settings
    property HardwareHUDMonitor monitor
    // The application settings as the settings window shows them: the notch's outline.
    required property NotchSettingsModel applicationSettings

    readonly property bool isExpandedLayout: settings.layoutType === "expanded"
    readonly property bool showsNotchStroke: applicationSettings.isShowNotchStrokeEnabled
    readonly property bool usesDefaultActivityStroke: applicationSettings.isDefaultActivityStrokeEnabled
    // The miniatures' outline: none without the notch's outline, the level
    // colour of 72 where the coloured outline applies, else neutral white.
    readonly property color pickerStrokeColor: !showsNotchStroke ? "transparent"
        : settings.coloredLevelStrokeEnabled && !usesDefaultActivityStroke ? Qt.hsva(0.0924, 0.86, 0.98, 0.3)
        : Qt.rgba(1, 1, 1, 0.2)
    readonly property var keyTitles: ({
        "volumeUp": "settings.hud.key.volumeUp",
        "volumeDown": "settings.hud.key.volumeDown",
        "mute": "settings.hud.key.mute",
        "brightnessUp": "settings.hud.key.brightnessUp",
        "brightnessDown": "settings.hud.key.brightnessDown"
    })

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function keyList(names) {
        return names.map(name => page.text(page.keyTitles[name] || name)).join(", ")
    }
    // A slider value as whole seconds, halves away from zero.
    function wholeSeconds(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }

    objectName: "settings.hud.root"

    SettingsCard {
        title: "settings.hud.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.general.hud.brightness"
            Layout.fillWidth: true
            title: "settings.hud.brightness.title"
            description: "settings.hud.brightness.desc"
            systemImage: "sun.max.fill"
            color: Qt.rgba(0, 0.5, 0.5, 0.9)
            isOn: page.settings.brightnessEnabled
            onEdited: isOn => page.settings.brightnessEnabled = isOn
        }
        Text {
            objectName: "brightnessUnavailable"
            visible: page.monitor !== null && !page.monitor.brightnessAvailable
            Layout.fillWidth: true
            Layout.leftMargin: 42
            text: page.text("settings.hud.brightness.unavailable")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.general.hud.volume"
            Layout.fillWidth: true
            title: "settings.hud.volume.title"
            description: "settings.hud.volume.desc"
            systemImage: "speaker.wave.2.fill"
            color: Qt.rgba(0, 0.5, 0.5, 0.9)
            isOn: page.settings.volumeEnabled
            onEdited: isOn => page.settings.volumeEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.hud.card.duration"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: "settings.general.hud.brightness.duration"
            Layout.fillWidth: true
            enabled: page.settings.brightnessEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.hud.brightnessDuration.title"
            description: "settings.hud.brightnessDuration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.settings.brightnessDuration
            onEdited: value => page.settings.brightnessDuration = page.wholeSeconds(value)
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.general.hud.volume.duration"
            Layout.fillWidth: true
            enabled: page.settings.volumeEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.hud.volumeDuration.title"
            description: "settings.hud.volumeDuration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.settings.volumeDuration
            onEdited: value => page.settings.volumeDuration = page.wholeSeconds(value)
        }
    }

    SettingsCard {
        title: "settings.hud.card.appearance"
        rowSpacing: 10
        padding: 6

        SettingsMenuRow {
            objectName: "settings.hud.layoutType.title"
            Layout.fillWidth: true
            title: "settings.hud.style.title"
            description: "settings.hud.style.desc"
            options: ["compact", "expanded"]
            optionTitle: option => "settings.hud.layoutType." + option
            selection: page.settings.layoutType
            onEdited: option => page.settings.layoutType = option
        }
        SettingsRowDivider { leadingInset: 0 }
        CustomPicker {
            id: stylePicker
            objectName: page.isExpandedLayout ? "settings.hud.style.title.expanded" : "settings.hud.style.title.compact"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            options: page.isExpandedLayout ? ["expandedCompact", "expandedDetailed"] : ["standard", "compact", "minimal"]
            itemHeight: page.isExpandedLayout ? 110 : 62
            selection: page.settings.style
            title: option => page.text("settings.hud.style." + option)
            cardFace: HudStylePreview {
                indicatorStyle: page.settings.indicatorStyle
                indicatorTintStyle: page.settings.indicatorTintStyle
                showsIndicatorGlow: page.settings.indicatorGlowEnabled
                strokeColor: page.pickerStrokeColor
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.hud.style.title")
            onSelected: option => {
                page.settings.style = option
                selection = Qt.binding(() => page.settings.style)
            }
        }
        SettingsRowDivider {
            visible: !page.isExpandedLayout
            leadingInset: 0
        }
        SettingsMenuRow {
            objectName: "settings.general.hud.indicatorStyle"
            visible: !page.isExpandedLayout
            Layout.fillWidth: true
            title: "settings.hud.indicatorStyle.title"
            description: "settings.hud.indicatorStyle.desc"
            options: ["bar", "circle"]
            optionTitle: option => "settings.hud.indicatorStyle." + option
            selection: page.settings.indicatorStyle
            onEdited: option => page.settings.indicatorStyle = option
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsMenuRow {
            objectName: "settings.general.hud.indicatorTint"
            Layout.fillWidth: true
            title: "settings.hud.indicatorTintStyle.title"
            description: "settings.hud.indicatorTintStyle.desc"
            options: ["plainWhite", "levelColor", "accentColor"]
            optionTitle: option => "settings.hud.indicatorTintStyle." + option
            selection: page.settings.indicatorTintStyle
            onEdited: option => page.settings.indicatorTintStyle = option
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsStrokeToggleRow {
            objectName: "settings.general.hud.coloredStroke"
            Layout.fillWidth: true
            enabled: !page.usesDefaultActivityStroke
            opacity: enabled ? 1 : 0.5
            title: "settings.hud.levelStrokeColor.title"
            description: "settings.hud.levelStrokeColor.desc"
            isOn: page.settings.coloredLevelStrokeEnabled
            onEdited: isOn => page.settings.coloredLevelStrokeEnabled = isOn
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsToggleRow {
            objectName: "settings.general.hud.volumeFeedbackSound"
            Layout.fillWidth: true
            enabled: page.settings.volumeEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.hud.volumeSoundFeedback.title"
            description: "settings.hud.volumeSoundFeedback.desc"
            systemImage: "speaker.wave.2.fill"
            color: "red"
            isOn: page.settings.volumeFeedbackSoundEnabled
            onEdited: isOn => page.settings.volumeFeedbackSoundEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.general.hud.indicatorGlow"
            Layout.fillWidth: true
            title: "settings.hud.indicatorGlow.title"
            description: "settings.hud.indicatorGlow.desc"
            systemImage: "sparkles"
            color: "gold"
            isOn: page.settings.indicatorGlowEnabled
            onEdited: isOn => page.settings.indicatorGlowEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.hud.card.keys"
        rowSpacing: 10
        padding: 6

        Text {
            objectName: "heldKeys"
            Layout.fillWidth: true
            Layout.margins: 6
            text: page.monitor && page.monitor.heldKeys.length > 0
                ? SettingsText.formatted("settings.hud.keys.held", "Taken from the desktop: %1",
                    [page.keyList(page.monitor.heldKeys)], SettingsText.localeName)
                : page.text("settings.hud.keys.none")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: SettingsTheme.primaryText
        }
        Text {
            objectName: "keysHeldElsewhere"
            visible: page.monitor !== null && page.monitor.keysHeldElsewhere.length > 0
            Layout.fillWidth: true
            Layout.margins: 6
            text: page.monitor ? SettingsText.formatted("settings.hud.keys.heldElsewhere",
                "Held by another program, tried again every second: %1",
                [page.keyList(page.monitor.keysHeldElsewhere)], SettingsText.localeName) : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: SettingsTheme.secondaryText
        }
    }
}
