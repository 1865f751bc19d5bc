import QtQuick

// The glass backdrop of panels. No compositor blur is available to the app
// here, so the glass is a tinted translucent fill: a light or dark base, the
// frost layer (0...1) behind it and the tint over it, with `cornerRadius`.
// `hidesTopEdge` starts the glass 10 points above the view, so neither its top
// edge nor its upper corners show. Never takes the pointer.
Item {
    id: glass

    // "clear" or "regular"
    property string style: "regular"
    property color tintColor: "transparent"
    property real cornerRadius: 0
    property bool hidesTopEdge: false
    // "light", "dark" or empty: follow `isDarkScheme`
    property string appearance
    property bool isDarkScheme: true
    property real frost: 0

    readonly property bool isDark: appearance.length > 0 ? appearance === "dark" : isDarkScheme
    readonly property real clampedFrost: isNaN(frost) ? 0 : Math.max(0, Math.min(1, frost))
    readonly property real topExtension: hidesTopEdge ? 10 : 0

    clip: hidesTopEdge
    enabled: false

    Item {
        anchors.fill: parent
        anchors.topMargin: -glass.topExtension

        Rectangle {
            objectName: "glassFrost"
            anchors.fill: parent
            radius: glass.cornerRadius
            color: Qt.rgba(0.08, 0.08, 0.1, 1)
            opacity: glass.clampedFrost
            visible: glass.clampedFrost > 0
        }
        Rectangle {
            objectName: "glassBase"
            anchors.fill: parent
            radius: glass.cornerRadius
            color: glass.isDark ? Qt.rgba(0.12, 0.12, 0.14, glass.style === "clear" ? 0.55 : 0.75)
                                : Qt.rgba(0.92, 0.92, 0.94, glass.style === "clear" ? 0.35 : 0.6)
        }
        Rectangle {
            objectName: "glassTint"
            anchors.fill: parent
            radius: glass.cornerRadius
            color: glass.tintColor
        }
    }
}
