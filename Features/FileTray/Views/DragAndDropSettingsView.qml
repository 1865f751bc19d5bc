pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSurface
import Larkspire.NotchSettings
import Larkspire.Features.FileTray

// The Drag&Drop page: the four drop features on or off, which drop zones the
// notch offers while files are dragged over it with a live preview of them,
// and the way to the tray's own page. Every control writes its setting at once.
SettingsPageScrollView {
    id: page

    // The media-and-files settings store.
    required property var mediaSettings
    // The notch's outline settings as the settings window shows them.
    required property NotchSettingsModel applicationSettings

    readonly property string mode: mediaSettings.dragAndDropActivityMode
    readonly property var targets: mode === "airDrop" ? ["airDrop"] : mode === "tray" ? ["tray"] : ["airDrop", "tray"]
    // None without the outline; the neutral stroke where it applies; else by mode; then the outline's opacity.
    readonly property color previewStrokeColor: {
        if (!applicationSettings.isShowNotchStrokeEnabled)
            return "transparent"
        const opacity = applicationSettings.notchStrokeOpacity
        if (applicationSettings.isDefaultActivityStrokeEnabled)
            return Qt.rgba(1, 1, 1, 0.2 * opacity)
        if (mode === "airDrop")
            return Qt.rgba(0, 0.478, 1, 0.3 * opacity)
        return Qt.rgba(1, 1, 1, (mode === "tray" ? 0.3 : 0.2) * opacity)
    }

    signal opened(string subPage)

    objectName: "settings.drop.root"

    SettingsCard {
        title: "settings.drop.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.drop"
            Layout.fillWidth: true
            title: "settings.drop.dragAndDrop.title"
            description: "settings.drop.dragAndDrop.desc"
            systemImage: "tray.and.arrow.down.fill"
            color: "gray"
            gradientColors: ["#8E8E93", "#636366"]
            stroke: true
            isOn: page.mediaSettings.isDragAndDropLiveActivityEnabled
            onEdited: isOn => page.mediaSettings.isDragAndDropLiveActivityEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.live.drop.airdrop"
            Layout.fillWidth: true
            title: "settings.drop.airDrop.title"
            description: "settings.drop.airDrop.desc"
            imageName: "airdrop.white"
            color: "#007AFF"
            gradientColors: ["#0A84FF", "#0060DF"]
            isOn: page.mediaSettings.isAirDropLiveActivityEnabled
            onEdited: isOn => page.mediaSettings.isAirDropLiveActivityEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.live.drop.tray"
            Layout.fillWidth: true
            title: "settings.drop.trayActivity.title"
            description: "settings.drop.trayActivity.desc"
            systemImage: "tray.full.fill"
            color: "black"
            gradientColors: ["#3A3A3C", "#000000"]
            stroke: true
            isOn: page.mediaSettings.isTrayLiveActivityEnabled
            onEdited: isOn => page.mediaSettings.isTrayLiveActivityEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.live.drop.basket"
            Layout.fillWidth: true
            title: "settings.drop.basket.title"
            description: "settings.drop.basket.desc"
            systemImage: "basket.fill"
            color: "orange"
            gradientColors: ["#FF9F0A", "#E07800"]
            isOn: page.mediaSettings.isBasketEnabled
            onEdited: isOn => page.mediaSettings.isBasketEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.drop.card.target"
        rowSpacing: 10
        padding: 6

        SettingsNotchPreview {
            id: preview
            objectName: "dragAndDropPreview"
            Layout.fillWidth: true
            notchWidth: page.targets.length < 2 ? 280 : 430
            notchHeight: 148
            previewHeight: 166
            topCornerRadius: 24
            bottomCornerRadius: 36
            backgroundStyle: "black"
            showsStroke: page.applicationSettings.isShowNotchStrokeEnabled
            strokeColor: page.previewStrokeColor
            strokeWidth: page.applicationSettings.notchStrokeWidth
            lightBackgroundImage: Qt.resolvedUrl("Images/backgroundLight.svg")
            darkBackgroundImage: Qt.resolvedUrl("Images/backgroundDark.svg")

            Row {
                objectName: "dragAndDropPreviewZones"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 36
                anchors.rightMargin: 36
                anchors.bottomMargin: 12
                height: 90
                spacing: 12
                Repeater {
                    model: page.targets
                    delegate: DragAndDropDropZoneContent {
                        required property string modelData
                        objectName: "dragAndDropPreviewZone_" + modelData
                        width: (parent.width - (page.targets.length - 1) * 12) / page.targets.length
                        height: 90
                        target: modelData
                    }
                }
            }
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsMenuRow {
            objectName: "settings.activities.live.drop.mode"
            Layout.fillWidth: true
            title: "settings.drop.targetMode.title"
            description: "settings.drop.targetMode.desc"
            options: ["airDrop", "tray", "combined"]
            optionTitle: option => SettingsText.text("settings.drop.dragAndDropActivityMode."
                + (option === "combined" ? "both" : option), SettingsText.localeName)
            selection: page.mode
            onEdited: option => page.mediaSettings.dragAndDropActivityMode = option
        }
    }

    SettingsCard {
        rowSpacing: 0
        padding: 0

        SettingsNavigationRowView {
            objectName: "settings.dragAndDrop.tray"
            Layout.fillWidth: true
            title: "settings.drop.tray.title"
            description: "settings.drop.tray.subtitle"
            systemImage: "tray.full.fill"
            color: "black"
            gradientColors: ["#3A3A3C", "#000000"]
            stroke: true
            value: "fileTray"
            onOpened: value => page.opened(value)
        }
    }
}
