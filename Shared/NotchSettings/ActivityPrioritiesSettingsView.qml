pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.NotchSettings

// The ranking of the kinds of live activity: one row per kind in the notch's
// order, highest first, each with a 0…20 stepper. A change is stored at once
// (a kind back at its default loses its override) and the rows move to their
// new places with a spring.
SettingsPageScrollView {
    id: page

    required property NotchSettingsModel settings

    readonly property var rows: settings.priorityRows
    readonly property real rowHeight: 46
    readonly property var reorderCurve: AnimationCurves.spring(0.25, 0.85)

    function rankOf(key) {
        return rows.findIndex(row => row.key === key)
    }

    objectName: "settings.notch.priorities.root"

    SettingsCard {
        Item {
            Layout.fillWidth: true
            implicitHeight: page.rows.length * page.rowHeight

            Repeater {
                model: page.settings.priorityKeys

                Item {
                    id: entry
                    required property string modelData
                    readonly property int rank: page.rankOf(modelData)
                    readonly property var row: page.rows[rank]
                    readonly property bool isAsset: row.image.endsWith(".white")

                    objectName: "settings.notch.priority." + modelData
                    width: parent.width
                    height: page.rowHeight
                    y: rank * page.rowHeight
                    Accessible.role: Accessible.SpinBox
                    Accessible.name: title.text

                    Behavior on y {
                        enabled: !MotionPreferences.reduceMotion
                        NumberAnimation { duration: page.reorderCurve.duration; easing: page.reorderCurve.easing }
                    }

                    HoverHandler { id: hover }
                    RowLayout {
                        anchors.fill: parent
                        anchors.topMargin: 1
                        anchors.bottomMargin: 1
                        spacing: 12
                        SettingsIconBadge {
                            systemImage: entry.isAsset ? "" : entry.row.image
                            imageName: entry.isAsset ? entry.row.image : ""
                            tint: entry.row.color
                            size: 30
                            iconColor: "white"
                            iconSize: 14
                            rowHovered: hover.hovered
                        }
                        // Its texts fill it, so it takes the row's free width and the stepper
                        // stays at the trailing edge.
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                id: title
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                text: SettingsText.text(entry.row.titleKey, SettingsText.localeName)
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: SettingsTheme.primaryText
                            }
                            Text {
                                objectName: "defaultCaption"
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                text: SettingsText.formatted("settings.notch.priorities.row.default", "Default %lld",
                                    [entry.row.defaultPriority], page.settings.localeName)
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: SettingsTheme.secondaryText
                            }
                        }
                        SpinBox {
                            id: stepper
                            objectName: "stepper"
                            from: 0
                            to: 20
                            stepSize: 1
                            value: entry.row.priority
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            Accessible.name: title.text
                            onValueModified: {
                                page.settings.setPriority(entry.modelData, value)
                                value = Qt.binding(() => entry.row.priority)
                            }
                        }
                    }
                    SettingsRowDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        visible: entry.rank < page.rows.length - 1
                    }
                }
            }
        }
        SettingsRowDivider { leadingInset: 0 }
        Text {
            Layout.fillWidth: true
            text: SettingsText.text("settings.notch.priorities.customOrder.description", SettingsText.localeName)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
