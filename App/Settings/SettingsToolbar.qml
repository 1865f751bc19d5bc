import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.SettingsWindow

// The detail column's bar: Back and Forward, the title and subtitle of what
// shows, and the Reset button of the shown section or sub-page, which only
// asks for confirmation.
Rectangle {
    id: toolbar

    required property SettingsRootViewModel viewModel

    implicitHeight: 52
    color: SettingsTheme.background

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 12
        spacing: 6

        Button {
            objectName: "settings.toolbar.back"
            // As wide as its mark, not the kit button's 100 points: the title keeps the room.
            Layout.preferredWidth: 30
            font.pixelSize: 20
            text: "\u2039"
            flat: true
            enabled: toolbar.viewModel.canNavigateBack
            Accessible.name: toolbar.viewModel.backTitle
            ToolTip.visible: hovered
            ToolTip.text: toolbar.viewModel.backTitle
            onClicked: toolbar.viewModel.navigateBack()
        }
        Button {
            objectName: "settings.toolbar.forward"
            // As wide as its mark, not the kit button's 100 points: the title keeps the room.
            Layout.preferredWidth: 30
            font.pixelSize: 20
            text: "\u203A"
            flat: true
            enabled: toolbar.viewModel.canNavigateForward
            Accessible.name: toolbar.viewModel.forwardTitle
            ToolTip.visible: hovered
            ToolTip.text: toolbar.viewModel.forwardTitle
            onClicked: toolbar.viewModel.navigateForward()
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 6
            spacing: 0
            Text {
                objectName: "settings.currentTitle"
                Layout.fillWidth: true
                text: toolbar.viewModel.currentTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: SettingsTheme.primaryText
            }
            Text {
                objectName: "settings.currentSubtitle"
                Layout.fillWidth: true
                visible: text.length > 0
                text: toolbar.viewModel.currentSubtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                color: SettingsTheme.secondaryText
            }
        }
        Button {
            objectName: toolbar.viewModel.resetItem === "subPage" ? "settings.toolbar.resetCurrentSubPage"
                                                                 : "settings.toolbar.resetCurrentSection"
            visible: toolbar.viewModel.resetItem.length > 0
            text: toolbar.viewModel.resetTitle
            Accessible.name: toolbar.viewModel.resetHelp
            ToolTip.visible: hovered
            ToolTip.text: toolbar.viewModel.resetHelp
            onClicked: toolbar.viewModel.requestReset()
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: SettingsTheme.divider
        opacity: 0.6
    }
}
