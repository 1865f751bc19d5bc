pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Larkspire.UIKit
import Larkspire.Features.DeveloperTools

// The developer tools page of the notch: a tool menu, the input, the run button
// and the result side by side. Everything runs on this computer.
Item {
    id: view
    objectName: "developerToolsView"

    property DeveloperToolsViewModel model: null
    readonly property bool hasModel: model !== null

    function text(key) {
        return SettingsText.formatted(key, key, [], SettingsText.localeName)
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: view.hasModel
        onActivated: view.model.run()
    }

    Column {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 8

        Item {
            width: parent.width
            height: 22

            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Item {
                    id: toolButton
                    objectName: "developerToolsToolMenu"
                    anchors.verticalCenter: parent.verticalCenter
                    width: toolLabel.implicitWidth
                    height: 22
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: view.text("Tool, ") + (view.hasModel ? view.model.tool : "")

                    Row {
                        id: toolLabel
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4

                        Text {
                            objectName: "developerToolsToolTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: view.hasModel ? view.model.tool : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            symbolName: "chevron.down"
                            pointSize: 9
                            semibold: true
                            color: "white"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: toolMenu.open()
                    }
                    Menu {
                        id: toolMenu
                        objectName: "developerToolsMenu"
                        y: toolButton.height
                        title: view.text("Tool")

                        Instantiator {
                            model: view.hasModel ? view.model.tools : []
                            delegate: MenuItem {
                                id: toolItem
                                required property string modelData
                                objectName: "developerTool:" + modelData
                                text: modelData
                                checkable: true
                                checked: view.hasModel && view.model.tool === modelData
                                onTriggered: {
                                    view.model.chooseTool(toolItem.modelData)
                                    toolItem.checked = Qt.binding(() => view.hasModel && view.model.tool === toolItem.modelData)
                                }
                            }
                            onObjectAdded: (index, object) => toolMenu.insertItem(index, object)
                            onObjectRemoved: (index, object) => toolMenu.removeItem(object)
                        }
                    }
                }
                SymbolImage {
                    id: lock
                    objectName: "developerToolsLock"
                    anchors.verticalCenter: parent.verticalCenter
                    symbolName: "lock.fill"
                    pointSize: 9
                    color: Qt.rgba(1, 1, 1, 0.35)
                    Accessible.name: view.text("Local only")
                    Accessible.description: view.text("Runs on this computer. Nothing is sent anywhere.")
                    readonly property alias toolTip: lockToolTip

                    HoverHandler { id: lockHover }
                    // A window of its own below the page: the notch window draws only inside the notch's outline.
                    WindowToolTip {
                        id: lockToolTip
                        objectName: "developerToolsLockToolTip"
                        owner: lock
                        clearOf: view
                        hovered: lockHover.hovered
                        text: view.text("Runs on this computer. Nothing is sent anywhere.")
                    }
                }
            }
            DeveloperToolsColorWell {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: view.hasModel && view.model.isColorTool
                color: view.hasModel ? view.model.color : "#FF9500"
                onPicked: chosen => view.model.pickColor(chosen)
            }
        }

        Row {
            id: tools
            width: parent.width
            height: parent.height - 30
            spacing: 8

            readonly property real boxWidth: view.hasModel && view.model.isGenerator
                ? width - runButton.width - spacing
                : (width - runButton.width - 2 * spacing) / 2

            Rectangle {
                objectName: "developerToolsInputBox"
                width: tools.boxWidth
                height: parent.height
                visible: !(view.hasModel && view.model.isGenerator)
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.07)

                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 8
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOff
                    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                    TextArea {
                        id: input
                        objectName: "developerToolsInput"
                        text: view.hasModel ? view.model.input : ""
                        onTextChanged: if (view.hasModel && text !== view.model.input) view.model.input = text
                        font.family: "monospace"
                        font.pixelSize: 11
                        color: "white"
                        wrapMode: TextEdit.Wrap
                        placeholderText: view.text("Paste here")
                        placeholderTextColor: Qt.rgba(1, 1, 1, 0.3)
                        leftPadding: 5
                        topPadding: 0
                        background: null
                        Accessible.name: view.text("Input")
                    }
                }
                PanelIconButton {
                    objectName: "developerToolsClear"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 5
                    visible: view.hasModel && view.model.input !== ""
                    systemName: "xmark"
                    tint: "white"
                    size: 22
                    isFilled: true
                    label: view.text("Clear")
                    onClicked: view.model.clear()
                }
            }

            PanelIconButton {
                id: runButton
                objectName: "developerToolsRun"
                anchors.verticalCenter: parent.verticalCenter
                systemName: view.hasModel && view.model.isGenerator ? "sparkles" : "arrow.right"
                label: view.hasModel && view.model.isGenerator ? view.text("Generate") : view.text("Run")
                tint: "#0A84FF"
                size: 32
                isFilled: true
                onClicked: view.model.run()
            }

            Rectangle {
                objectName: "developerToolsOutputBox"
                width: tools.boxWidth
                height: parent.height
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.04)

                Flickable {
                    id: outputScroll
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    contentWidth: width
                    contentHeight: outputText.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds

                    TextEdit {
                        id: outputText
                        objectName: "developerToolsOutput"
                        width: outputScroll.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.family: "monospace"
                        font.pixelSize: 11
                        readonly property bool failed: view.hasModel && view.model.error !== ""
                        readonly property bool empty: !failed && (!view.hasModel || view.model.output === "")
                        text: failed ? view.model.error : empty ? view.text("Result") : view.model.output
                        color: failed ? Qt.rgba(1, 0.23, 0.19, 0.9) : empty ? Qt.rgba(1, 1, 1, 0.3) : "white"
                    }
                }
                PanelIconButton {
                    objectName: "developerToolsCopy"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 5
                    visible: view.hasModel && view.model.output !== "" && view.model.error === ""
                    systemName: view.hasModel && view.model.didCopy ? "checkmark" : "doc.on.doc"
                    label: view.hasModel && view.model.didCopy ? view.text("Copied") : view.text("Copy result")
                    tint: "white"
                    size: 22
                    isFilled: true
                    onClicked: view.model.copyResult()
                }
            }
        }
    }
}
