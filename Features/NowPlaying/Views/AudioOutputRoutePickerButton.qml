pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The expanded player's output-device button: the symbol of the output in
// use; a click lists the system's outputs, the one in use checked, and the
// chosen one becomes the system's default output. The list is read afresh
// when the button comes on screen.
PressedButton {
    id: button

    required property NowPlayingViewModel viewModel

    readonly property var routes: viewModel.audioOutputRoutes
    readonly property alias menu: routeMenu
    // The view model's current output, else the first listed as current; undefined when none is.
    readonly property var shownRoute: {
        if (viewModel.currentAudioOutputRoute !== undefined)
            return viewModel.currentAudioOutputRoute
        for (let index = 0; index < routes.length; ++index) {
            if (routes[index].isCurrent)
                return routes[index]
        }
        return undefined
    }

    objectName: "outputDeviceButton"
    cornerRadius: Math.min(buttonWidth, buttonHeight) / 2
    symbolName: AudioOutputRouteSymbol.of(shownRoute)
    foreground: Qt.rgba(1, 1, 1, 0.5)
    hoverBackground: Qt.rgba(1, 1, 1, 0.1)
    Accessible.name: SettingsText.text("Sound output", SettingsText.localeName)
    onClicked: routeMenu.open()

    Component.onCompleted: viewModel.refreshAudioOutputRoutes()

    Popup {
        id: routeMenu

        objectName: "outputDeviceMenu"
        // Opens above the button, its trailing edge on the button's.
        x: button.width - width
        y: -height - 4
        padding: 5

        background: Rectangle {
            radius: 12
            color: Qt.rgba(0.13, 0.13, 0.13, 0.98)
            border.color: Qt.rgba(1, 1, 1, 0.12)
            border.width: 0.8
        }
        Column {
            spacing: 2

            Text {
                objectName: "noOutputs"
                visible: button.routes.length === 0
                padding: 8
                text: SettingsText.text("No audio outputs available", SettingsText.localeName)
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Qt.rgba(1, 1, 1, 0.55)
            }
            Repeater {
                model: button.routes
                delegate: ItemDelegate {
                    id: row

                    required property var modelData

                    objectName: "outputRoute:" + modelData.name
                    width: 230
                    padding: 8
                    checked: modelData.isCurrent
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: modelData.name
                    Accessible.checkable: true
                    Accessible.checked: checked

                    background: Rectangle {
                        radius: 8
                        color: row.hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
                    }
                    contentItem: Row {
                        spacing: 8
                        SymbolImage {
                            width: 18
                            symbolName: AudioOutputRouteSymbol.of(row.modelData)
                            pointSize: 14
                            color: Qt.rgba(1, 1, 1, 0.85)
                        }
                        Text {
                            width: 160
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Qt.rgba(1, 1, 1, 0.9)
                            elide: Text.ElideRight
                        }
                        SymbolImage {
                            width: 14
                            symbolName: "checkmark"
                            pointSize: 12
                            semibold: true
                            color: Qt.rgba(1, 1, 1, 0.9)
                            visible: row.checked
                        }
                    }
                    onClicked: {
                        button.viewModel.selectAudioOutputRoute(row.modelData)
                        routeMenu.close()
                    }
                }
            }
        }
    }
}
