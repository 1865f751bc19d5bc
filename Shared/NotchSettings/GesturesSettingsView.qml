import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// How the pointer, the mouse and the trackpad work the notch. The press-and-hold
// slider is enabled only while pressing and holding expands, the hover-delay
// slider only while hovering does; a disabled slider keeps its value.
SettingsPageScrollView {
    id: page

    required property NotchSettingsModel settings

    objectName: "settings.notch.gestures.root"

    SettingsCard {
        SettingsToggleRow {
            objectName: "settings.notch.tapToExpand"
            Layout.fillWidth: true
            title: "settings.notch.gestures.expandActivity.title"
            description: "settings.notch.gestures.expandActivity.desc"
            systemImage: "hand.tap.fill"
            color: "#007aff"
            isOn: page.settings.isNotchTapToExpandEnabled
            onEdited: isOn => page.settings.isNotchTapToExpandEnabled = isOn
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsMenuRow {
            objectName: "settings.notch.expandInteraction"
            Layout.fillWidth: true
            title: "settings.notch.gestures.expandGesture.title"
            description: "settings.notch.gestures.expandGesture.desc"
            options: ["click", "pressAndHold", "hover"]
            optionTitle: function (option) { return "settings.notch.gestures.expand." + option }
            selection: page.settings.notchExpandInteraction
            onEdited: option => page.settings.notchExpandInteraction = option
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsMenuRow {
            objectName: "settings.notch.collapseInteraction"
            Layout.fillWidth: true
            title: "settings.notch.gestures.collapseGesture.title"
            description: "settings.notch.gestures.collapseGesture.desc"
            options: ["click", "hoverLeaves"]
            optionTitle: function (option) { return "settings.notch.gestures.collapse." + option }
            selection: page.settings.notchCollapseInteraction
            onEdited: option => page.settings.notchCollapseInteraction = option
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.notch.pressHoldDuration"
            Layout.fillWidth: true
            enabled: page.settings.notchExpandInteraction === "pressAndHold"
            opacity: enabled ? 1 : 0.5
            title: "settings.notch.gestures.pressHoldTiming.title"
            description: "settings.notch.gestures.pressHoldTiming.desc"
            from: 0.2
            to: 0.6
            step: 0.01
            fractionLength: 2
            suffix: "s"
            value: page.settings.notchPressHoldDuration
            onEdited: value => page.settings.notchPressHoldDuration = value
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.notch.hoverExpandDelay"
            Layout.fillWidth: true
            enabled: page.settings.notchExpandInteraction === "hover"
            opacity: enabled ? 1 : 0.5
            title: "settings.notch.gestures.hoverDelay.title"
            description: "settings.notch.gestures.hoverDelay.desc"
            from: 0.2
            to: 0.6
            step: 0.01
            fractionLength: 2
            suffix: "s"
            value: page.settings.notchHoverExpandDelay
            onEdited: value => page.settings.notchHoverExpandDelay = value
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsMenuRow {
            objectName: "settings.notch.mouseWheelSpeed"
            Layout.fillWidth: true
            title: "settings.notch.gestures.mouseWheel.title"
            description: "settings.notch.gestures.mouseWheel.desc"
            options: ["off", "slow", "medium", "fast"]
            optionTitle: function (option) { return "settings.notch.gestures.mouseWheel.speed." + option }
            selection: page.settings.notchMouseWheelSpeed
            onEdited: option => page.settings.notchMouseWheelSpeed = option
        }
    }

    SettingsCard {
        SettingsToggleRow {
            objectName: "settings.notch.hoverHaptic"
            Layout.fillWidth: true
            title: "settings.notch.gestures.hoverHaptic.title"
            description: "settings.notch.gestures.hoverHaptic.desc"
            systemImage: "waveform"
            color: "#ff3b30"
            isOn: page.settings.isNotchHoverHapticEnabled
            onEdited: isOn => page.settings.isNotchHoverHapticEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.notch.swipeDismiss"
            Layout.fillWidth: true
            title: "settings.notch.gestures.dismiss.title"
            description: "settings.notch.gestures.dismiss.desc"
            systemImage: "arrow.up.circle.fill"
            color: "#ff3b30"
            isOn: page.settings.isNotchSwipeDismissEnabled
            onEdited: isOn => page.settings.isNotchSwipeDismissEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.notch.swipeRestore"
            Layout.fillWidth: true
            title: "settings.notch.gestures.restore.title"
            description: "settings.notch.gestures.restore.desc"
            systemImage: "arrow.down.circle.fill"
            color: "#ff3b30"
            isOn: page.settings.isNotchSwipeRestoreEnabled
            onEdited: isOn => page.settings.isNotchSwipeRestoreEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.notch.mouseDragGestures"
            Layout.fillWidth: true
            title: "settings.notch.gestures.mouseDrag.title"
            description: "settings.notch.gestures.mouseDrag.desc"
            systemImage: "computermouse.fill"
            color: "#ff3b30"
            isOn: page.settings.isNotchMouseDragGesturesEnabled
            onEdited: isOn => page.settings.isNotchMouseDragGesturesEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.notch.trackpadSwipeGestures"
            Layout.fillWidth: true
            title: "settings.notch.gestures.trackpadSwipe.title"
            description: "settings.notch.gestures.trackpadSwipe.desc"
            systemImage: "trackpad"
            color: "#ff3b30"
            isOn: page.settings.isNotchTrackpadSwipeGesturesEnabled
            onEdited: isOn => page.settings.isNotchTrackpadSwipeGesturesEnabled = isOn
        }
    }
}
