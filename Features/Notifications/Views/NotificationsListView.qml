pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.Features.Notifications

// The one or two notice rows of the queue, at the bottom of the grown notch.
// Each row is its source's view, made with its fields; in a stack of two each
// row is pinned to its height. A new row rises in from below, the one pushed
// out leaves upwards.
Item {
    id: list

    property NotificationsListModel model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property var rows: model ? model.rows : []

    objectName: "notificationsListView"

    Column {
        id: stack

        objectName: "notificationsRows"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: list.isDynamicIsland ? 12 : 45
        anchors.rightMargin: list.isDynamicIsland ? 20 : 45
        anchors.bottomMargin: list.isDynamicIsland ? 12 : 15
        spacing: 10

        add: Transition {
            enabled: !MotionPreferences.reduceMotion
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 460; easing.type: Easing.OutCubic }
                NumberAnimation { property: "scale"; from: 0.94; to: 1; duration: 460; easing.type: Easing.OutCubic }
            }
        }
        move: Transition {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { property: "y"; duration: 460; easing.type: Easing.OutCubic }
        }

        Repeater {
            model: list.rows

            delegate: Loader {
                id: rowLoader

                required property var modelData

                objectName: "notificationRow-" + modelData.id
                width: stack.width
                height: modelData.height > 0 ? modelData.height : (item ? item.implicitHeight : 0)
                Component.onCompleted: setSource(modelData.component, {
                    "fields": modelData.fields,
                    "rowID": modelData.id,
                    "list": list.model
                })
            }
        }
    }
}
