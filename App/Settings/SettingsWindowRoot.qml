import QtQuick
import Larkspire.SettingsWindow

// The host of the settings pages: it tells the window controller, through its
// `deepLinkState`, when it is on screen and keeps the place the controller
// opened it at. The pages themselves are loaded from `pagesUrl` once they exist.
Item {
    id: root

    required property SettingsDeepLinkState deepLinkState
    property string selectedSection: "general"
    property string selectedSubPage: ""
    property url pagesUrl: ""

    Component.onCompleted: root.deepLinkState.isReady = true
    Component.onDestruction: root.deepLinkState.isReady = false

    Connections {
        target: root.deepLinkState
        function onSectionSelected(section) {
            root.selectedSection = section
            root.selectedSubPage = ""
        }
        function onSubPageSelected(subPage) {
            root.selectedSubPage = subPage
        }
    }

    Loader {
        anchors.fill: parent
        active: String(root.pagesUrl) !== ""
        source: root.pagesUrl
    }
}
