import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.KeyboardShortcuts

// One action of the Keyboard Shortcuts page: its badge, its title over a
// caption, and its recorder. The caption is the last refusal while there is
// one, else "taken" while the desktop refused the stored shortcut, else the
// action's subtitle.
RowLayout {
    id: row

    required property KeyboardShortcutsStore store
    required property string action
    readonly property ShortcutRecorder recorder: recorderView.recorder
    // Each action's badge: its symbol and colour.
    readonly property var badges: ({
        "openNotch": { symbol: "rectangle.topthird.inset.filled", colour: "#8E8E93" },
        "customizeHome": { symbol: "square.grid.2x2", colour: "#5856D6" },
        "clipboardHistory": { symbol: "doc.on.clipboard", colour: "#007AFF" },
        "floatingPlayer": { symbol: "pip.exit", colour: "#FF2D55" },
        "playPause": { symbol: "playpause.fill", colour: "#FF3B30" },
        "nextTrack": { symbol: "forward.fill", colour: "#FF9500" },
        "previousTrack": { symbol: "backward.fill", colour: "#FF9500" }
    })
    readonly property bool isWarning: recorder.message.length > 0 || recorder.isUnavailable
    readonly property string caption: recorder.message.length > 0
        ? SettingsText.formatted(recorder.message, recorder.message, [text(recorder.messageArgument)],
            SettingsText.localeName)
        : text(recorder.isUnavailable ? "shortcuts.error.taken" : "shortcuts.action." + action + ".subtitle")

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "settings.shortcuts." + action
    Layout.fillWidth: true
    spacing: 12
    Accessible.role: Accessible.Grouping
    Accessible.name: titleText.text

    HoverHandler { id: hover }

    SettingsIconBadge {
        systemImage: row.badges[row.action].symbol
        tint: row.badges[row.action].colour
        size: 30
        iconColor: "white"
        iconSize: 13
        cornerRadius: 9
        rowHovered: hover.hovered
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Text {
            id: titleText
            objectName: "rowTitle"
            Layout.fillWidth: true
            text: row.text("shortcuts.action." + row.action + ".title")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: SettingsTheme.primaryText
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "rowCaption"
            Layout.fillWidth: true
            text: row.caption
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: row.isWarning ? "#FF9500" : SettingsTheme.secondaryText
            wrapMode: Text.Wrap
        }
    }
    Item {
        Layout.minimumWidth: 12
        Layout.fillWidth: true
    }
    ShortcutRecorderView {
        id: recorderView
        store: row.store
        action: row.action
    }
}
