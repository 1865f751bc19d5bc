pragma Singleton
import QtQuick

// The settings window's fixed palette: the window is always drawn light,
// whatever the desktop's colour scheme, so every role has one colour. The
// window applies the window and sidebar colours, the cards their fill, border,
// shadow and caption.
QtObject {
    readonly property bool isDarkScheme: false
    readonly property color background: Qt.rgba(0.961, 0.961, 0.969, 1)
    readonly property color sidebar: Qt.rgba(0.925, 0.925, 0.937, 1)
    readonly property color card: "white"
    readonly property color cardStroke: Qt.rgba(0, 0, 0, 0.07)
    readonly property color cardShadow: Qt.rgba(0, 0, 0, 0.04)
    readonly property color sectionTitle: Qt.rgba(0, 0, 0, 0.45)
    readonly property color accent: Qt.rgba(0, 0.478, 1, 1)
    readonly property color primaryText: Qt.rgba(0, 0, 0, 0.85)
    readonly property color secondaryText: Qt.rgba(0, 0, 0, 0.5)
    readonly property color tertiaryText: Qt.rgba(0, 0, 0, 0.26)
    readonly property color divider: Qt.rgba(0, 0, 0, 0.1)
}
