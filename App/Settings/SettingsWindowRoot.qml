import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.SettingsWindow

// The settings window's root view: the sidebar, and beside it the toolbar,
// the caption line of a reset and the page of what shows (the search's empty
// result while nothing matches). It tells its view model when the window
// comes on screen and leaves it, and asks before a reset.
Rectangle {
    id: root

    required property SettingsRootViewModel viewModel

    objectName: "settings.root"
    color: SettingsTheme.background

    // The page loaded last, by its key: another key loads another page.
    property string shownPageKey
    // A page made before the window is laid out would lay its rows out at no
    // width, and Qt's row layouts keep that first, taller arrangement once
    // their texts re-flow: a page waits for the width it is shown at.
    property bool waitsForWidth: false

    function loadPage() {
        root.waitsForWidth = pageLoader.width <= 0
        if (root.waitsForWidth)
            return
        root.shownPageKey = root.viewModel.pageKey
        if (root.viewModel.pageKey.length === 0) {
            pageLoader.source = ""
            return
        }
        pageLoader.setSource(root.viewModel.pageUrl, root.viewModel.pageProperties)
    }

    function followWindow() {
        const window = root.Window.window
        if (window !== null && window.visible)
            root.viewModel.appear()
        else
            root.viewModel.disappear()
    }

    Component.onCompleted: {
        root.loadPage()
        if (root.Window.window !== null && root.Window.window.visible)
            root.viewModel.appear()
    }
    Component.onDestruction: root.viewModel.disappear()

    Binding {
        target: SettingsText
        property: "localeName"
        value: root.viewModel.localeName
    }
    Connections {
        target: root.viewModel
        function onChanged() {
            if (root.viewModel.pendingReset.length > 0 && !resetDialog.opened)
                resetDialog.open()
            else if (root.viewModel.pendingReset.length === 0 && resetDialog.opened)
                resetDialog.close()
            if (root.viewModel.pageKey !== root.shownPageKey)
                root.loadPage()
            // The General page's badge follows the updater while the page shows.
            else if (pageLoader.item !== null && "isUpdateAvailable" in pageLoader.item)
                pageLoader.item["isUpdateAvailable"] = root.viewModel.isUpdateAvailable
        }
    }
    Connections {
        target: root.Window.window
        function onVisibleChanged() { root.followWindow() }
    }
    Connections {
        target: pageLoader.item
        ignoreUnknownSignals: true
        function onOpened(subPage: string) { root.viewModel.pushSubPage(subPage) }
    }

    Shortcut {
        sequences: root.viewModel.backShortcuts
        enabled: root.viewModel.canNavigateBack
        onActivated: root.viewModel.navigateBack()
    }
    Shortcut {
        sequences: root.viewModel.forwardShortcuts
        enabled: root.viewModel.canNavigateForward
        onActivated: root.viewModel.navigateForward()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SettingsSidebar {
            objectName: "settings.sidebar"
            Layout.fillHeight: true
            Layout.minimumWidth: 170
            Layout.preferredWidth: 200
            Layout.maximumWidth: 200
            viewModel: root.viewModel
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: SettingsTheme.divider
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SettingsToolbar {
                objectName: "settings.toolbar"
                Layout.fillWidth: true
                viewModel: root.viewModel
            }
            Text {
                objectName: "settings.resetCaption"
                Layout.fillWidth: true
                Layout.margins: 8
                visible: text.length > 0
                text: root.viewModel.resetCaption
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: "#FF3B30"
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Loader {
                    id: pageLoader
                    objectName: root.viewModel.shownSubPage.length > 0 ? "settings.subPage." + root.viewModel.shownSubPage
                                                                       : "settings.tab." + root.viewModel.selectedSection
                    anchors.fill: parent
                    visible: root.viewModel.hasResults
                    onWidthChanged: if (root.waitsForWidth && width > 0) root.loadPage()
                }
                SettingsSearchEmptyState {
                    objectName: "settings.searchEmpty"
                    anchors.fill: parent
                    visible: !root.viewModel.hasResults
                    query: root.viewModel.searchText
                }
            }
        }
    }

    Dialog {
        id: resetDialog
        objectName: "settings.resetDialog"
        anchors.centerIn: parent
        modal: true
        title: root.viewModel.text("settings.reset.title", "settings.reset.title")
        closePolicy: Popup.CloseOnEscape
        onRejected: root.viewModel.cancelReset()

        Text {
            text: root.viewModel.text("settings.reset.message", "settings.reset.message")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            width: 320
            color: SettingsTheme.primaryText
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                objectName: "settings.resetDialog.cancel"
                Layout.bottomMargin: 12
                text: root.viewModel.text("common.cancel", "common.cancel")
                onClicked: resetDialog.reject()
            }
            Button {
                objectName: "settings.resetDialog.confirm"
                Layout.bottomMargin: 12
                Layout.rightMargin: 12
                text: root.viewModel.resetTitle
                palette.buttonText: "#FF3B30"
                onClicked: root.viewModel.confirmReset()
            }
        }
    }
}
