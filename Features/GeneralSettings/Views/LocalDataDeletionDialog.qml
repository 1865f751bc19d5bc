import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Larkspire.UIKit

// The confirmation of one deletion of local data: its title and message as
// they stand, Cancel (Escape) and the destructive button. `confirmed` reports
// the kind confirmed; cancelling changes nothing.
Dialog {
    id: dialog

    // "clipboard", "smart", "integrations" or "all"; empty while nothing waits.
    property string pendingKind

    readonly property var texts: ({
        clipboard: {
            title: "Clear Clipboard History?",
            message: "Saved clipboard items, secret fingerprints, and ignored secret types will be deleted immediately. Secret Guard will warn about every type again.",
            button: "Clear"
        },
        smart: {
            title: "Clear Smart Decision Cache?",
            message: "Cached Smart decisions will be deleted immediately.",
            button: "Clear"
        },
        integrations: {
            title: "Clear Integration History?",
            message: "Revenue and Traffic history will be deleted. Your API keys will remain connected.",
            button: "Clear"
        },
        all: {
            title: "Reset All Local Data?",
            message: "All Larkspire settings, histories, credentials, reminders, File Shelf references, and explicit File Shelf copies will be deleted. Original referenced files and the anonymous install ID will remain.",
            button: "Reset"
        }
    })
    readonly property var shown: texts[pendingKind] ?? { title: "", message: "", button: "" }

    signal confirmed(string kind)

    function ask(kind) {
        pendingKind = kind
        open()
    }

    objectName: "settings.support.data.confirmation"
    // Centred in the window, not in the page's scrolled content.
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    // An alert's width, whatever the width of the page it covers.
    width: 400
    modal: true
    title: shown.title
    closePolicy: Popup.CloseOnEscape
    onClosed: pendingKind = ""

    Text {
        objectName: "settings.support.data.confirmation.message"
        width: dialog.availableWidth
        text: dialog.shown.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: SettingsTheme.primaryText
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            objectName: "settings.support.data.confirmation.cancel"
            Layout.bottomMargin: 12
            text: SettingsText.text("common.cancel", SettingsText.localeName)
            onClicked: dialog.close()
        }
        Button {
            objectName: "settings.support.data.confirmation.confirm"
            Layout.bottomMargin: 12
            Layout.rightMargin: 12
            text: SettingsText.text(dialog.shown.button, SettingsText.localeName)
            palette.buttonText: "#D70015"
            onClicked: {
                const kind = dialog.pendingKind
                dialog.close()
                dialog.confirmed(kind)
            }
        }
    }
}
