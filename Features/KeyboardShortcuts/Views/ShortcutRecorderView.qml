import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.KeyboardShortcuts

// The record button of one action and, while it has a shortcut and does not
// record, the button that clears it. The button shows the shortcut, else
// "Record Shortcut"; while recording, the modifiers held or "Type Shortcut".
RowLayout {
    id: view

    required property KeyboardShortcutsStore store
    required property string action
    readonly property ShortcutRecorder recorder: shortcutRecorder
    readonly property bool showsShortcut: !shortcutRecorder.isRecording && shortcutRecorder.shortcutText.length > 0

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    spacing: 4

    ShortcutRecorder {
        id: shortcutRecorder
        store: view.store
        action: view.action
    }

    onVisibleChanged: {
        if (!visible)
            shortcutRecorder.stopRecording()
    }
    Component.onDestruction: shortcutRecorder.stopRecording()

    Rectangle {
        id: recordButton
        objectName: "recordButton"
        Layout.preferredWidth: Math.max(116, label.implicitWidth + 20)
        Layout.preferredHeight: 26
        radius: 7
        color: shortcutRecorder.isRecording ? Qt.rgba(SettingsTheme.accent.r, SettingsTheme.accent.g, SettingsTheme.accent.b, 0.14)
            : Qt.rgba(0, 0, 0, 0.06)
        border.width: shortcutRecorder.isRecording ? 1.5 : 1
        border.color: shortcutRecorder.isRecording ? SettingsTheme.accent : Qt.rgba(0, 0, 0, 0.12)
        Accessible.role: Accessible.Button
        Accessible.name: view.text("shortcuts.action." + view.action + ".title")
        Accessible.description: shortcutRecorder.shortcutText
        Accessible.onPressAction: shortcutRecorder.activate()

        Text {
            id: label
            objectName: "recordLabel"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 20)
            text: view.showsShortcut ? shortcutRecorder.shortcutText
                : !shortcutRecorder.isRecording ? view.text("shortcuts.record")
                : shortcutRecorder.heldModifiers.length > 0 ? shortcutRecorder.heldModifiers + "\u2026"
                : view.text("shortcuts.recording")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 12
            font.weight: view.showsShortcut ? Font.DemiBold : Font.Normal
            color: view.showsShortcut ? SettingsTheme.primaryText : SettingsTheme.secondaryText
        }
        MouseArea {
            anchors.fill: parent
            onClicked: shortcutRecorder.activate()
        }
    }
    AbstractButton {
        id: clearButton
        objectName: "clearButton"
        visible: view.showsShortcut
        implicitWidth: 18
        implicitHeight: 18
        Accessible.name: view.text("shortcuts.clear")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: view.text("shortcuts.clear")
        contentItem: SymbolImage {
            symbolName: "xmark.circle.fill"
            fallbackSymbolName: "xmark"
            pointSize: 13
            color: SettingsTheme.tertiaryText
        }
        onClicked: shortcutRecorder.clear()
    }
}
