pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSurface
import Larkspire.NotchSettings

// The tray's page: how the expanded tray lays out its files and whether each
// file shows its remove button, with a fixed preview of a tray in a notch
// whose remove badges follow the switch (the preview is always a row).
SettingsPageScrollView {
    id: page

    // The media-and-files settings store.
    required property var mediaSettings
    // The notch's outline settings as the settings window shows them.
    required property NotchSettingsModel applicationSettings

    readonly property var samples: [
        { name: "Report.pdf", symbol: "doc.richtext.fill", tint: "#FF3B30" },
        { name: "Photo.png", symbol: "photo.fill", tint: "#5856D6" },
        { name: "Designs", symbol: "folder.fill", tint: "#007AFF" },
        { name: "Installer", symbol: "opticaldiscdrive.fill", tint: Qt.rgba(1, 1, 1, 0.8) }
    ]

    objectName: "settings.fileTray.root"

    SettingsCard {
        title: "settings.drop.card.trayAppearance"
        rowSpacing: 10
        padding: 6

        SettingsNotchPreview {
            objectName: "fileTrayPreview"
            Layout.fillWidth: true
            notchWidth: 430
            notchHeight: 148
            previewHeight: 166
            topCornerRadius: 24
            bottomCornerRadius: 36
            backgroundStyle: "black"
            showsStroke: page.applicationSettings.isShowNotchStrokeEnabled
            strokeColor: Qt.rgba(1, 1, 1, 0.2)
            strokeWidth: page.applicationSettings.notchStrokeWidth
            lightBackgroundImage: Qt.resolvedUrl("Images/backgroundLight.svg")
            darkBackgroundImage: Qt.resolvedUrl("Images/backgroundDark.svg")

            Item {
                anchors.fill: parent
                anchors.leftMargin: 40
                anchors.rightMargin: 40
                anchors.topMargin: 5
                anchors.bottomMargin: 15

                Row {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    height: 30
                    spacing: 5
                    SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbolName: "tray.full.fill"; pointSize: 18; color: "white" }
                    AnimatedLevelText {
                        objectName: "fileTrayPreviewCount"
                        anchors.verticalCenter: parent.verticalCenter
                        value: page.samples.length
                        fontSize: 14
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 30
                    spacing: 5
                    SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbolName: "trash.fill"; pointSize: 16; color: "white" }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: SettingsText.text("All", SettingsText.localeName)
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: "white"
                    }
                }
                Row {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    spacing: 10
                    Repeater {
                        model: page.samples
                        delegate: Rectangle {
                            id: tile
                            required property var modelData
                            objectName: "fileTrayPreviewTile_" + modelData.name
                            width: 80
                            height: 94
                            radius: 16
                            color: Qt.rgba(1, 1, 1, 0.1)
                            Column {
                                anchors.centerIn: parent
                                spacing: 7
                                SymbolImage {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 55
                                    height: 47
                                    symbolName: tile.modelData.symbol
                                    pointSize: 34
                                    semibold: true
                                    color: tile.modelData.tint
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 72
                                    height: 28
                                    text: tile.modelData.name
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.WrapAnywhere
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: 10
                                    font.weight: Font.Medium
                                    color: Qt.rgba(1, 1, 1, 0.86)
                                }
                            }
                            Rectangle {
                                objectName: "fileTrayPreviewRemoveBadge"
                                visible: !page.mediaSettings.isFileTrayRemoveButtonHidden
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.topMargin: 5
                                anchors.rightMargin: 5
                                width: 16
                                height: 16
                                radius: 8
                                color: Qt.rgba(0, 0, 0, 0.28)
                                SymbolImage {
                                    anchors.centerIn: parent
                                    symbolName: "xmark.circle.fill"
                                    pointSize: 14
                                    semibold: true
                                    color: Qt.rgba(1, 1, 1, 0.58)
                                }
                            }
                        }
                    }
                }
            }
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsMenuRow {
            objectName: "settings.activities.live.drop.trayScrollDirection"
            Layout.fillWidth: true
            title: "settings.drop.scrollDirection.title"
            description: "settings.drop.scrollDirection.desc"
            options: ["horizontal", "vertical"]
            optionTitle: option => SettingsText.text("settings.drop.fileTrayScrollDirection." + option, SettingsText.localeName)
            selection: page.mediaSettings.fileTrayScrollDirection
            onEdited: option => page.mediaSettings.fileTrayScrollDirection = option
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.live.drop.tray.hideRemoveButton"
            Layout.fillWidth: true
            title: "settings.drop.hideRemoveButton.title"
            description: "settings.drop.hideRemoveButton.desc"
            systemImage: "xmark.circle.fill"
            color: "red"
            iconBadge: false
            isOn: page.mediaSettings.isFileTrayRemoveButtonHidden
            onEdited: isOn => page.mediaSettings.isFileTrayRemoveButtonHidden = isOn
        }
    }
}
