pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.KeyboardShortcuts

// The Keyboard Shortcuts page: the seven actions in three cards (the notch,
// the clipboard, the media), each row recording its own global shortcut, and
// a card that explains them.
SettingsPageScrollView {
    id: page

    required property KeyboardShortcutsStore store

    objectName: "settings.shortcuts.root"

    Repeater {
        model: ["notch", "clipboard", "media"]

        SettingsCard {
            id: card

            required property string modelData
            readonly property var actions: page.store.actions(modelData)

            objectName: "shortcuts.card." + modelData
            title: "shortcuts.card." + modelData
            rowSpacing: 10
            padding: 6

            Repeater {
                model: card.actions

                ColumnLayout {
                    id: entry

                    required property string modelData
                    required property int index

                    Layout.fillWidth: true
                    spacing: 10

                    ShortcutRow {
                        store: page.store
                        action: entry.modelData
                    }
                    SettingsRowDivider {
                        visible: entry.index < card.actions.length - 1
                    }
                }
            }
        }
    }
    SettingsCard {
        title: "shortcuts.card.about"
        rowSpacing: 10
        padding: 6

        Text {
            objectName: "shortcutsAbout"
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            text: SettingsText.text("shortcuts.about", SettingsText.localeName)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: SettingsTheme.secondaryText
        }
    }
}
