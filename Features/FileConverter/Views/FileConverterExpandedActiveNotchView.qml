pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.FileConverter

// The converter's open panel, along the bottom: the chosen file (a click picks
// another), the status, the output format menu, then clear, settings and the
// main button: convert to the chosen format, or, once converted, show the
// written file. While a conversion runs the cards and the clear and main
// buttons are disabled; the settings button never is.
Item {
    id: view

    property FileConverterPanelActions model
    readonly property FileConverterViewModel converter: model ? model.converter : null
    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property string status: converter ? converter.status : "idle"
    readonly property bool isConverting: status === "converting"
    readonly property color blue: "#0A84FF"
    // The open panel's bottom corner radius, the pill's a fifth of its height: what a pop-up keeps
    // clear of to stay inside the outline.
    readonly property real cornerClearance: isDynamicIsland ? height * 0.2 : 38

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "fileConverterExpandedActiveNotchView"

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 12 : 36
        anchors.rightMargin: view.isDynamicIsland ? 12 : 36
        anchors.bottomMargin: 10
        spacing: 12

        Item { Layout.fillHeight: true }

        RowLayout {
            objectName: "selectedFileRow"
            Layout.fillWidth: true
            spacing: 6

            PressableButton {
                id: fileCard
                objectName: "chooseFileRow"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 76
                enabled: !view.isConverting
                Accessible.name: view.converter && view.converter.hasItem ? view.converter.displayName
                    : "Choose a file to convert"
                onClicked: view.model.chooseFile()

                background: Rectangle {
                    radius: 18
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                contentItem: Item {
                    ColumnLayout {
                        anchors.centerIn: parent
                        visible: view.converter ? view.converter.hasItem : false
                        spacing: 3
                        Item {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 32
                            implicitHeight: 32
                            Image {
                                objectName: "chosenFileIcon"
                                anchors.fill: parent
                                visible: view.converter ? view.converter.iconSource.length > 0 : false
                                source: view.converter ? view.converter.iconSource : ""
                                sourceSize.width: 64
                                sourceSize.height: 64
                                fillMode: Image.PreserveAspectFit
                            }
                            SymbolImage {
                                anchors.centerIn: parent
                                visible: !view.converter || view.converter.iconSource.length === 0
                                symbolName: "document.fill"
                                pointSize: 26
                                color: Qt.rgba(1, 1, 1, 0.85)
                            }
                        }
                        MarqueeText {
                            objectName: "chosenFileName"
                            Layout.alignment: Qt.AlignHCenter
                            text: view.converter ? view.converter.displayName : ""
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            textColor: Qt.rgba(1, 1, 1, 0.85)
                            minDuration: 1.0
                            frameWidth: view.scale_ * 80
                            shortTextAlignment: Text.AlignHCenter
                        }
                    }
                }
            }

            Item {
                objectName: "expandedStatusIcon"
                implicitWidth: 20
                implicitHeight: 20
                SymbolImage {
                    anchors.centerIn: parent
                    visible: !view.isConverting
                    symbolName: view.status === "converted" ? "checkmark.circle.fill"
                        : view.status === "failed" ? "exclamationmark.triangle.fill" : "arrow.right"
                    pointSize: view.status === "idle" ? 18 : 20
                    semibold: true
                    color: view.status === "converted" ? "#34C759" : view.status === "failed" ? "#FFCC00"
                        : Qt.rgba(1, 1, 1, 0.6)
                }
                FileConverterConvertingIndicator {
                    anchors.fill: parent
                    visible: view.isConverting
                }
            }

            PressableButton {
                id: formatCard
                objectName: "menuFormatRow"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 76
                enabled: !view.isConverting
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: "Format, " + (view.converter ? view.converter.selectedFormatTitle : "")
                onClicked: formatMenu.open()

                background: Rectangle {
                    radius: 18
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                contentItem: Item {
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: 8
                        ColumnLayout {
                            spacing: 2
                            Text {
                                objectName: "selectedFormatTitle"
                                Layout.alignment: Qt.AlignHCenter
                                text: view.converter ? view.converter.selectedFormatTitle : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                font.pixelSize: 15
                                font.bold: true
                                color: "white"
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: "Format"
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                color: Qt.rgba(1, 1, 1, 0.5)
                            }
                        }
                        SymbolImage {
                            symbolName: "chevron.up.chevron.down"
                            pointSize: 12
                            semibold: true
                            color: Qt.rgba(1, 1, 1, 0.5)
                        }
                    }
                }

                PanelMenu {
                    id: formatMenu
                    objectName: "formatMenu"
                    y: formatCard.height
                    // The notch window is drawn only inside the panel's outline: the menu keeps clear of the
                    // rounded corners sideways, so it may take the panel's whole height, moved up and
                    // scrolling where the formats do not fit below the card.
                    onAboutToShow: {
                        const origin = view.mapToItem(null, 0, 0);
                        const inset = 4;
                        leftMargin = Math.max(0, origin.x) + view.cornerClearance;
                        rightMargin = Math.max(0, view.Window.width - (origin.x + view.width)) + view.cornerClearance;
                        topMargin = Math.max(0, origin.y) + inset;
                        bottomMargin = Math.max(0, view.Window.height - (origin.y + view.height)) + inset;
                    }

                    Instantiator {
                        model: view.converter ? view.converter.availableFormats : []
                        onObjectAdded: (index, object) => formatMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => formatMenu.removeItem(object)
                        delegate: PanelMenuItem {
                            id: formatItem
                            required property var modelData
                            objectName: "format:" + modelData.format
                            text: modelData.title
                            onTriggered: view.converter.selectFormat(formatItem.modelData.format)
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "buttonActionRow"
            Layout.fillWidth: true

            PressableButton {
                objectName: "clearButton"
                implicitWidth: 40
                implicitHeight: 40
                enabled: !view.isConverting
                opacity: view.isConverting ? 0.6 : 1
                Accessible.name: "Clear"
                onClicked: view.converter.clear()
                background: Rectangle {
                    radius: 20
                    color: Qt.rgba(1, 1, 1, 0.12)
                }
                contentItem: SymbolImage {
                    symbolName: "xmark"
                    pointSize: 18
                    semibold: true
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
            }
            PressableButton {
                objectName: "settingsButton"
                implicitWidth: 40
                implicitHeight: 40
                Accessible.name: "Settings"
                onClicked: view.model.showSettings()
                background: Rectangle {
                    radius: 20
                    color: Qt.rgba(1, 1, 1, 0.12)
                }
                contentItem: SymbolImage {
                    symbolName: "gearshape.fill"
                    pointSize: 18
                    semibold: true
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "mainButton"
                Layout.fillWidth: true
                maximumWidth: 100000
                maximumHeight: 40
                backgroundColor: Qt.rgba(0.04, 0.52, 1, 0.25)
                foregroundColor: view.blue
                enabled: !view.isConverting
                opacity: view.isConverting ? 0.6 : 1
                text: view.status === "converted" ? view.text("Show in File Manager")
                    : view.isConverting ? "Converting file to " + view.converter.selectedFormatTitle + "..."
                    : "Convert file to " + (view.converter ? view.converter.selectedFormatTitle : "")
                onClicked: {
                    if (view.status === "converted")
                        view.converter.revealConvertedFile();
                    else
                        view.model.convert();
                }
            }
        }
    }
}
