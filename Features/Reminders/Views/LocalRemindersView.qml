pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.Reminders

// The reminders home page: a title and a "when" field with an add button,
// the message line, and the reminders with a button that completes each one
// (or a quiet empty state). Return in the title moves on to the time, Return
// there adds.
Item {
    id: view

    property RemindersPanelModel model: null
    // The pager makes its pages only while they are on screen.
    property bool isActive: true

    readonly property bool hasModel: model !== null
    readonly property var rows: hasModel ? model.reminders : []
    readonly property color yellow: "#FFCC00"
    readonly property var leaveCurve: AnimationCurves.easeOut(0.2)

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function add() {
        if (!view.hasModel)
            return
        const result = view.model.add(titleField.text, whenField.text)
        if (result === "added") {
            titleField.text = ""
            whenField.text = ""
            titleField.forceActiveFocus()
        } else if (result === "emptyTitle") {
            titleField.forceActiveFocus()
        } else if (result === "unreadableTime") {
            whenField.forceActiveFocus()
        }
    }

    function followRows() {
        keyedRows.follow(rows.map(reminder => ({
            reminderID: reminder.id, title: reminder.title, dueLabel: reminder.dueLabel, isOverdue: reminder.isOverdue
        })))
    }

    objectName: "remindersView"
    onRowsChanged: followRows()
    Component.onCompleted: followRows()

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            PanelTextField {
                id: titleField
                objectName: "reminderTitleField"
                Layout.fillWidth: true
                placeholderText: view.text("Remind me to\u2026")
                Accessible.name: view.text("Reminder title")
                onAccepted: whenField.forceActiveFocus()
            }
            PanelTextField {
                id: whenField
                objectName: "reminderWhenField"
                Layout.preferredWidth: 104
                placeholderText: view.text("in 25m")
                Accessible.name: view.text("Reminder time")
                ToolTip.text: view.text("25m, 1h 20m, or tomorrow 9am")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                onAccepted: view.add()
            }
            PanelIconButton {
                objectName: "reminderAddButton"
                systemName: "plus"
                tint: view.yellow
                size: 30
                isFilled: true
                label: "Add reminder"
                enabled: view.hasModel && view.model.canAdd(titleField.text)
                onClicked: view.add()
            }
        }

        Text {
            objectName: "reminderMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: view.hasModel ? view.model.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Qt.rgba(1, 0.23, 0.19, 0.9)
        }

        // The list and the empty state share the room: the last row fades out as the empty state fades in.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ScrollView {
                id: list
                objectName: "reminderList"
                anchors.fill: parent
                visible: view.rows.length > 0 || rowRemoval.running
                ScrollBar.vertical.policy: ScrollBar.AlwaysOff
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                // Rows keep their identity by id, so a completed one fades out while the rest close up.
                ListView {
                    id: rowList
                    clip: true
                    spacing: 4
                    boundsBehavior: Flickable.StopAtBounds
                    model: KeyedListModel {
                        id: keyedRows
                        key: "reminderID"
                    }
                    remove: Transition {
                        id: rowRemoval
                        NumberAnimation {
                            property: "opacity"
                            to: 0
                            duration: view.leaveCurve.duration
                            easing: view.leaveCurve.easing
                        }
                    }
                    removeDisplaced: Transition {
                        NumberAnimation {
                            property: "y"
                            duration: view.leaveCurve.duration
                            easing: view.leaveCurve.easing
                        }
                    }

                    delegate: Rectangle {
                        id: row
                        required property string reminderID
                        required property string title
                        required property string dueLabel
                        required property bool isOverdue
                        objectName: "reminderRow"
                        width: ListView.view ? ListView.view.width : 0
                        height: 30
                        radius: 10
                        color: Qt.rgba(1, 1, 1, 0.06)

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            spacing: 10

                            PressableButton {
                                objectName: "reminderCompleteButton"
                                implicitWidth: 18
                                implicitHeight: 18
                                Accessible.name: SettingsText.formatted("Complete %@", "Complete %@", [row.title], SettingsText.localeName)
                                contentItem: SymbolImage {
                                    symbolName: "circle"
                                    pointSize: 16
                                    color: view.yellow
                                }
                                background: Item {}
                                onClicked: view.model.complete(row.reminderID)
                            }
                            Text {
                                objectName: "reminderTitle"
                                Layout.fillWidth: true
                                text: row.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 13
                                color: "white"
                            }
                            Text {
                                objectName: "reminderDueLabel"
                                // The row's spacing on both sides of a spacer of at least 6.
                                Layout.leftMargin: 6 + 10
                                text: row.dueLabel
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: row.isOverdue ? view.yellow : Qt.rgba(1, 1, 1, 0.5)
                            }
                        }
                    }
                }
            }

            Item {
                id: emptyState
                objectName: "reminderEmptyState"
                anchors.fill: parent
                visible: opacity > 0
                opacity: view.rows.length === 0 ? 1 : 0
                // It fades in with the leaving row, and goes at once when a row comes.
                Behavior on opacity {
                    enabled: emptyState.opacity < 1
                    NumberAnimation { duration: view.leaveCurve.duration; easing: view.leaveCurve.easing }
                }

                // Below a spacer: at the foot of the page.
                Column {
                    objectName: "reminderEmptyStateContent"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4

                    SymbolImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        symbolName: "bell.fill"
                        pointSize: 22
                        color: Qt.rgba(1, 0.8, 0, 0.8)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: view.text("Nothing to remember")
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: view.text("Alerts while Larkspire is running")
                        font.pixelSize: 11
                        color: Qt.rgba(1, 1, 1, 0.4)
                    }
                }
            }
        }
    }
}
