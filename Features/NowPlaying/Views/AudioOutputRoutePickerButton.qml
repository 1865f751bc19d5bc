pragma ComponentBehavior: Bound
import QtQuick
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
    isSymbolSemibold: true
    foreground: Qt.rgba(1, 1, 1, 0.5)
    hoverBackground: Qt.rgba(1, 1, 1, 0.1)
    Accessible.name: SettingsText.text("Sound output", SettingsText.localeName)
    onClicked: routeMenu.open()

    Component.onCompleted: viewModel.refreshAudioOutputRoutes()

    PanelMenu {
        id: routeMenu

        objectName: "outputDeviceMenu"
        // Opens above the button, its trailing edge on the button's.
        x: button.width - width
        y: -height - 4

        Instantiator {
            model: button.routes
            onObjectAdded: (index, object) => routeMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => routeMenu.removeItem(object)
            delegate: PanelMenuItem {
                id: row

                required property var modelData

                objectName: "outputRoute:" + modelData.name
                symbolName: AudioOutputRouteSymbol.of(modelData)
                text: modelData.name
                // Not checkable: the mark follows the system's output, which a choice changes only when it succeeds.
                checked: modelData.isCurrent
                Accessible.checkable: true
                Accessible.checked: checked
                onTriggered: {
                    // First: the choice reads the outputs afresh, which replaces this entry before the menu would close.
                    routeMenu.close()
                    button.viewModel.selectAudioOutputRoute(row.modelData)
                }
            }
        }
        PanelMenuItem {
            objectName: "noOutputs"
            visible: button.routes.length === 0
            height: visible ? implicitHeight : 0
            enabled: false
            // Without a text while hidden, so that it does not widen the menu of the outputs.
            text: button.routes.length === 0 ? SettingsText.text("No audio outputs available", SettingsText.localeName) : ""
        }
    }
}
