pragma ComponentBehavior: Bound

import QtQuick

// A miniature settings window drawn from shapes in the light or the dark
// palette, whatever the scheme of the window it is shown in: the chrome bar
// with its three dots, a sidebar of bars, and a content area with a heading,
// a card and two tiles.
Item {
    id: mini

    property bool isDark: false

    readonly property color windowColor: isDark ? Qt.rgba(0.087, 0.098, 0.118, 1) : Qt.rgba(0.985, 0.988, 0.995, 1)
    readonly property color accent: isDark ? Qt.rgba(0.37, 0.67, 1, 1) : Qt.rgba(0.29, 0.54, 0.98, 1)
    readonly property color neutralBar: isDark ? Qt.rgba(1, 1, 1, 0.24) : Qt.rgba(0, 0, 0, 0.26)

    Rectangle {
        id: shadow
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 10
        color: Qt.rgba(0, 0, 0, mini.isDark ? 0.32 : 0.08)
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: mini.windowColor
        clip: true
        Column {
            anchors.fill: parent
            Rectangle {
                width: parent.width
                height: 14
                color: mini.isDark ? Qt.rgba(0.118, 0.129, 0.157, 1) : Qt.rgba(0.94, 0.95, 0.972, 1)
                Row {
                    x: 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Repeater {
                        model: ["#FF5F57", "#FEBC2E", "#28C840"]
                        Rectangle {
                            id: dot
                            required property string modelData
                            width: 4.7
                            height: 4.7
                            radius: width / 2
                            color: dot.modelData
                            opacity: mini.isDark ? 0.75 : 0.9
                        }
                    }
                }
            }
            Row {
                width: parent.width
                height: parent.height - 14
                Rectangle {
                    width: 26
                    height: parent.height
                    color: mini.isDark ? Qt.rgba(0.102, 0.113, 0.139, 1) : Qt.rgba(0.925, 0.937, 0.962, 1)
                    Column {
                        x: 6
                        y: 7
                        spacing: 5
                        Repeater {
                            model: 5
                            Rectangle {
                                id: bar
                                required property int index
                                width: 14
                                height: 4
                                radius: 2
                                color: bar.index === 1 ? Qt.rgba(mini.accent.r, mini.accent.g, mini.accent.b, 0.8)
                                    : mini.neutralBar
                            }
                        }
                    }
                }
                Item {
                    width: parent.width - 26
                    height: parent.height
                    Column {
                        id: contentColumn
                        anchors.fill: parent
                        anchors.margins: 7
                        spacing: 5
                        Rectangle {
                            width: 24
                            height: 5
                            radius: 2.5
                            color: mini.isDark ? Qt.rgba(1, 1, 1, 0.84 * 0.76) : Qt.rgba(0, 0, 0, 0.72 * 0.76)
                        }
                        Rectangle {
                            width: parent.width
                            height: 20
                            radius: 4
                            color: Qt.rgba(mini.accent.r, mini.accent.g, mini.accent.b, mini.isDark ? 0.22 : 0.14)
                            Rectangle {
                                x: 4
                                y: 4
                                width: 14
                                height: 6
                                radius: 3
                                color: mini.accent
                            }
                        }
                        Row {
                            spacing: 4
                            Repeater {
                                model: 2
                                Rectangle {
                                    width: (contentColumn.width - 4) / 2
                                    height: 13
                                    radius: 4
                                    color: mini.isDark ? Qt.rgba(0.145, 0.161, 0.196, 1) : Qt.rgba(0.56, 0.56, 0.58, 0.2)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: mini.isDark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.08)
    }
}
