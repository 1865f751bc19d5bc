pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.NotchSurface
import Larkspire.Features.Notifications

// The one or two notice rows of the queue, at the bottom of the grown notch.
// Each row is its source's view, made with its fields; in a stack of two each
// row is pinned to its height. A new row rises in from below, the one pushed
// out leaves upwards. Rows are kept by id across models, so a row that stays
// (its playing audio message too) is never made again.
Item {
    id: list

    property NotificationsListModel model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property var rows: model ? model.rows : []
    readonly property var spring: AnimationCurves.spring(0.46, 0.86)
    readonly property real bottomInset: isDynamicIsland ? 12 : 15

    function rowData(id) {
        return rows.find(row => row.id === id) || null
    }

    objectName: "notificationsListView"

    // Newest first: the stack grows upwards.
    function follow() {
        shownRows.follow(rows.map(row => ({ rowID: row.id })).reverse())
    }

    onRowsChanged: follow()
    Component.onCompleted: follow()

    KeyedListModel {
        id: shownRows
    }

    ListView {
        id: stack

        objectName: "notificationsRows"
        anchors.fill: parent
        anchors.leftMargin: list.isDynamicIsland ? 12 : 45
        anchors.rightMargin: list.isDynamicIsland ? 20 : 45
        anchors.bottomMargin: list.bottomInset
        verticalLayoutDirection: ListView.BottomToTop
        interactive: false
        spacing: 10
        model: shownRows

        add: Transition {
            enabled: !MotionPreferences.reduceMotion
            ParallelAnimation {
                PropertyAction { property: "transformOrigin"; value: Item.Bottom }
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: list.spring.duration; easing: list.spring.easing }
                NumberAnimation { property: "blur"; from: 20; to: 0; duration: list.spring.duration; easing: list.spring.easing }
                NumberAnimation { property: "scale"; from: 0.94; to: 1; duration: list.spring.duration; easing: list.spring.easing }
                NumberAnimation { property: "arriving"; from: 1; to: 0; duration: list.spring.duration; easing: list.spring.easing }
            }
        }
        remove: Transition {
            enabled: !MotionPreferences.reduceMotion
            ParallelAnimation {
                PropertyAction { property: "transformOrigin"; value: Item.Top }
                NumberAnimation { property: "opacity"; to: 0; duration: list.spring.duration; easing: list.spring.easing }
                NumberAnimation { property: "blur"; to: 20; duration: list.spring.duration; easing: list.spring.easing }
                NumberAnimation { property: "scale"; to: 0.94; duration: list.spring.duration; easing: list.spring.easing }
                NumberAnimation { property: "leaving"; from: 0; to: 1; duration: list.spring.duration; easing: list.spring.easing }
            }
        }
        displaced: Transition {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { property: "y"; duration: list.spring.duration; easing: list.spring.easing }
        }

        // Blurred and faded as a group where shaders run; the software renderer
        // fades each item instead, so a row that only moves or fades is never
        // drawn again into a layer of its own.
        delegate: NotchContentEffect {
            id: rowItem

            required property string rowID
            readonly property var current: list.rowData(rowID)
            // What the model last said of this row; a leaving row keeps it.
            property var kept: null
            readonly property var row: current || kept
            // 1 below the bottom edge, 0 in place; a leaving row goes from 0 to 1, out through the top.
            property real arriving: 0
            property real leaving: 0
            readonly property real shift: arriving * (height + list.bottomInset)
                - leaving * (stack.y + y - stack.contentY + height)

            width: stack.width
            height: rowLoader.height
            transform: Translate { y: rowItem.shift }
            onCurrentChanged: if (current) kept = current
            Component.onCompleted: kept = current

            Loader {
                id: rowLoader

                objectName: "notificationRow-" + rowItem.rowID
                width: parent.width
                height: rowItem.row.height > 0 ? rowItem.row.height : (item ? item.implicitHeight : 0)
                Component.onCompleted: setSource(rowItem.row.component, {
                    "fields": rowItem.row.fields,
                    "rowID": rowItem.rowID,
                    "list": list.model
                })
                onLoaded: {
                    item.fields = Qt.binding(() => rowItem.row.fields)
                    item.list = Qt.binding(() => list.model)
                }
            }
        }
    }
}
