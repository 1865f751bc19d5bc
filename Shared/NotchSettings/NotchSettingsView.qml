import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// The notch's own page: its outline, size and background, and the links to
// its four sub-pages (reported through `opened` with the sub-page's name). The
// outline's colour, width and opacity rows are greyed out and ignore input
// while no outline is drawn; the glass tint row shows only for the styles that
// use it.
SettingsPageScrollView {
    id: page

    required property NotchSettingsModel settings

    signal opened(string subPage)

    readonly property bool showsStroke: settings.isShowNotchStrokeEnabled
    readonly property bool usesGlassTint: settings.notchBackgroundStyle === "semi" || settings.notchBackgroundStyle === "glass"

    // A slider value as the whole number of points it stands for, halves away from zero.
    function wholePoints(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }

    objectName: "settings.notch.root"
    Component.onCompleted: settings.syncPreferredDisplayMetadata()

    Connections {
        target: page.settings
        function onScreensChanged() { page.settings.syncPreferredDisplayMetadata() }
    }

    SettingsCard {
        SettingsToggleRow {
            objectName: "settings.general.showNotchStroke"
            Layout.fillWidth: true
            title: "settings.notch.showStroke.title"
            description: "settings.notch.showStroke.desc"
            systemImage: "inset.filled.capsule"
            color: "black"
            isOn: page.settings.isShowNotchStrokeEnabled
            onEdited: isOn => page.settings.isShowNotchStrokeEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.general.defaultActivityStroke"
            Layout.fillWidth: true
            enabled: page.showsStroke
            opacity: page.showsStroke ? 1 : 0.45
            title: "settings.notch.defaultStrokeColor.title"
            description: "settings.notch.defaultStrokeColor.desc"
            systemImage: "paintbrush.pointed.fill"
            gradientColors: ["purple", "indigo", "purple"]
            isOn: page.settings.isDefaultActivityStrokeEnabled
            onEdited: isOn => page.settings.isDefaultActivityStrokeEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsSliderRow {
            objectName: "settings.general.notchStrokeWidth"
            Layout.fillWidth: true
            enabled: page.showsStroke
            opacity: page.showsStroke ? 1 : 0.45
            title: "settings.notch.strokeWidth.title"
            description: "settings.notch.strokeWidth.desc"
            from: 1
            to: 3
            step: 0.5
            fractionLength: 1
            suffix: "px"
            value: page.settings.notchStrokeWidth
            onEdited: value => page.settings.notchStrokeWidth = value
        }
        SettingsRowDivider { }
        SettingsSliderRow {
            objectName: "settings.general.notchStrokeOpacity"
            Layout.fillWidth: true
            enabled: page.showsStroke
            opacity: page.showsStroke ? 1 : 0.45
            title: "settings.notch.strokeOpacity.title"
            description: "settings.notch.strokeOpacity.desc"
            from: 0
            to: 100
            step: 5
            suffix: "%"
            value: page.settings.notchStrokeOpacity * 100
            onEdited: value => page.settings.notchStrokeOpacity = value / 100
        }
        SettingsRowDivider { }
        SettingsSliderRow {
            objectName: "settings.general.notchWidth"
            Layout.fillWidth: true
            title: "settings.notch.width.title"
            description: "settings.notch.width.desc"
            from: -16
            to: 16
            step: 1
            suffix: "px"
            value: page.settings.notchWidth
            onEdited: value => page.settings.notchWidth = page.wholePoints(value)
        }
        SettingsRowDivider { }
        SettingsSliderRow {
            objectName: "settings.general.notchHeight"
            Layout.fillWidth: true
            title: "settings.notch.height.title"
            description: "settings.notch.height.desc"
            from: -4
            to: 4
            step: 1
            suffix: "px"
            value: page.settings.notchHeight
            onEdited: value => page.settings.notchHeight = page.wholePoints(value)
        }
        SettingsRowDivider { }
        SettingsMenuRow {
            objectName: "settings.general.notchBackground"
            Layout.fillWidth: true
            title: "settings.notch.background.title"
            description: "settings.notch.background.desc"
            options: ["black", "semi", "glass", "glassDark"]
            optionTitle: function (option) { return "settings.notch.backgroundStyle." + option }
            selection: page.settings.notchBackgroundStyle
            onEdited: option => page.settings.notchBackgroundStyle = option
        }
        SettingsRowDivider { visible: page.usesGlassTint }
        NotchGlassTintRow {
            objectName: "settings.notch.glassTint"
            Layout.fillWidth: true
            visible: page.usesGlassTint
            value: page.settings.notchGlassTint
            onEdited: value => page.settings.notchGlassTint = value
        }
    }

    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsNavigationRowView {
            objectName: "settings.notch.priorities"
            Layout.fillWidth: true
            position: "first"
            title: "settings.notch.priorities.title"
            description: "settings.notch.priorities.subtitle"
            systemImage: "list.bullet"
            color: "#ff3b30"
            value: "activityPriorities"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.notch.display"
            Layout.fillWidth: true
            position: "middle"
            title: "settings.notch.display.title"
            description: "settings.notch.display.subtitle"
            systemImage: "display.2"
            color: "black"
            value: "notchDisplay"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.notch.animation"
            Layout.fillWidth: true
            position: "middle"
            title: "settings.notch.animation.navTitle"
            description: "settings.notch.animation.subtitle"
            systemImage: "sparkles"
            gradientColors: ["#007aff", "mediumaquamarine", "#007aff"]
            value: "notchAnimation"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.notch.gestures"
            Layout.fillWidth: true
            position: "last"
            title: "settings.notch.gestures.navTitle"
            description: "settings.notch.gestures.subtitle"
            systemImage: "hand.draw.badge.ellipsis.fill"
            gradientColors: ["orange", "gold", "orange"]
            value: "gestures"
            onOpened: value => page.opened(value)
        }
    }
}
