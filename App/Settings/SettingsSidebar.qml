pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.SettingsWindow

// The settings window's sidebar: the search field on top, then the sections
// the search leaves, under their group headers; a group the search empties
// shows no header. A click on a row selects its section.
Rectangle {
    id: sidebar

    required property SettingsRootViewModel viewModel

    color: SettingsTheme.sidebar

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        spacing: 8

        TextField {
            id: searchField
            objectName: "settings.search"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            placeholderText: sidebar.viewModel.searchPrompt
            text: sidebar.viewModel.searchText
            selectByMouse: true
            Accessible.name: sidebar.viewModel.searchPrompt
            onTextEdited: sidebar.viewModel.searchText = text
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: groups.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: groups
                width: parent.width
                spacing: 10

                Repeater {
                    model: sidebar.viewModel.sidebarGroups

                    delegate: ColumnLayout {
                        id: group

                        required property var modelData

                        objectName: "settings.sidebar.group." + modelData.id
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "groupHeader"
                            Layout.leftMargin: 16
                            text: group.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: SettingsTheme.secondaryText
                        }
                        Repeater {
                            model: group.modelData.rows

                            delegate: Rectangle {
                                id: rowFrame

                                required property var modelData

                                readonly property bool isSelected: modelData.section === sidebar.viewModel.selectedSection

                                objectName: "settings.sidebar." + modelData.section
                                Layout.fillWidth: true
                                Layout.leftMargin: 8
                                Layout.rightMargin: 8
                                implicitHeight: row.implicitHeight + 4
                                radius: 6
                                color: isSelected ? Qt.rgba(0, 0, 0, 0.08) : "transparent"

                                SettingsSidebarRow {
                                    id: row
                                    anchors.fill: parent
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    title: rowFrame.modelData.title
                                    systemImage: rowFrame.modelData.systemImage
                                    imageName: rowFrame.modelData.imageName
                                    tint: rowFrame.modelData.tint
                                    stroke: rowFrame.modelData.stroke
                                    showBadge: rowFrame.modelData.showBadge
                                }
                                TapHandler {
                                    onTapped: sidebar.viewModel.selectSection(rowFrame.modelData.section)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
