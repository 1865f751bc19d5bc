import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The report shown before it is saved: its text, selectable but not
// editable, with Cancel (Escape) and Export (Return). It is open exactly
// while the page's model holds a preview.
Popup {
    id: sheet

    required property SupportPageModel model

    objectName: "settings.support.diagnostics.sheet"
    modal: true
    // Escape reaches a popup only while it has the focus.
    focus: true
    visible: model.isPreviewShown
    closePolicy: Popup.CloseOnEscape
    // Centred in the window, not in the page's scrolled content.
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 520
    padding: 20
    onClosed: if (sheet.model.isPreviewShown) sheet.model.cancelPreview()

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Text {
            text: SettingsText.text("settings.support.diagnostics.preview.title", SettingsText.localeName)
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Text {
            Layout.fillWidth: true
            text: SettingsText.text("settings.support.diagnostics.preview.subtitle", SettingsText.localeName)
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.minimumHeight: 320
            Layout.preferredHeight: 320
            background: Rectangle {
                radius: 8
                color: "white"
                border.color: Qt.rgba(0, 0, 0, 0.15)
            }
            TextArea {
                objectName: "settings.support.diagnostics.text"
                readOnly: true
                selectByMouse: true
                text: sheet.model.previewText
                font.family: "monospace"
                font.pixelSize: 11
                padding: 8
                wrapMode: TextEdit.NoWrap
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                objectName: "settings.support.diagnostics.cancel"
                text: SettingsText.text("settings.support.diagnostics.cancel", SettingsText.localeName)
                onClicked: sheet.model.cancelPreview()
            }
            Button {
                objectName: "settings.support.diagnostics.export"
                text: SettingsText.text("settings.support.diagnostics.export", SettingsText.localeName)
                highlighted: true
                onClicked: sheet.model.exportPreview()
            }
        }
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.visible
        onActivated: sheet.model.exportPreview()
    }
}
