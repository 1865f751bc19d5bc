import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The feedback form: a short draft of a bug or a feature request, opened in
// the mail program or copied. Each opening starts from an empty draft with
// diagnostics included; the line under the fields says what happened.
Popup {
    id: sheet

    required property SupportPageModel model
    property string kind: "bug"
    property string copiedMessage

    readonly property bool isBug: kind === "bug"
    readonly property bool canSend: model.canSendFeedback(summaryField.text, detailsField.text)

    function openFor(feedbackKind) {
        kind = feedbackKind
        summaryField.text = ""
        detailsField.text = ""
        stepsField.text = ""
        diagnosticsBox.checked = true
        copiedMessage = ""
        open()
    }
    function send() {
        const line = model.sendFeedback(kind, summaryField.text, detailsField.text, stepsField.text,
            diagnosticsBox.checked)
        if (line.length === 0)
            close()
        else
            copiedMessage = line
    }

    objectName: "settings.support.feedback." + kind
    modal: true
    // Escape reaches a popup only while it has the focus.
    focus: true
    closePolicy: Popup.CloseOnEscape
    // Centred in the window, not in the page's scrolled content.
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 480
    padding: 20
    // Kept inside the window, which is not much taller than the form.
    margins: 12

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        ColumnLayout {
            spacing: 4
            Text {
                text: sheet.isBug ? "Report a Bug" : "Request a Feature"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: sheet.isBug
                    ? "Tell us what went wrong. Your mail app opens with the report so you can check it before sending."
                    : "Tell us what Larkspire should do next. Your mail app opens with the request so you can check it before sending."
                font.pixelSize: 11
                color: SettingsTheme.secondaryText
                wrapMode: Text.Wrap
            }
        }
        Text { text: sheet.isBug ? "Summary" : "Feature"; font.weight: Font.Medium }
        TextField {
            id: summaryField
            objectName: "settings.support.feedback.summary"
            Layout.fillWidth: true
            placeholderText: sheet.isBug ? "Music controls stop responding after sleep"
                : "Show my next meeting on the lock screen"
        }
        Text { text: sheet.isBug ? "What happened?" : "How would it help you?"; font.weight: Font.Medium }
        TextArea {
            id: detailsField
            objectName: "settings.support.feedback.details"
            Layout.fillWidth: true
            Layout.minimumHeight: 60
            wrapMode: TextEdit.Wrap
            // Framed as the summary field is: the basic style draws no frame around a text area.
            background: Rectangle {
                color: detailsField.palette.base
                border.color: detailsField.activeFocus ? detailsField.palette.highlight : detailsField.palette.mid
            }
        }
        Text { visible: sheet.isBug; text: "Steps to reproduce (optional)"; font.weight: Font.Medium }
        TextArea {
            id: stepsField
            objectName: "settings.support.feedback.steps"
            visible: sheet.isBug
            Layout.fillWidth: true
            Layout.minimumHeight: 44
            wrapMode: TextEdit.Wrap
            // Framed as the summary field is: the basic style draws no frame around a text area.
            background: Rectangle {
                color: stepsField.palette.base
                border.color: stepsField.activeFocus ? stepsField.palette.highlight : stepsField.palette.mid
            }
        }
        CheckBox {
            id: diagnosticsBox
            objectName: "settings.support.feedback.diagnostics"
            visible: sheet.isBug
            checked: true
            text: "Include diagnostics"
        }
        Text {
            visible: sheet.isBug
            Layout.fillWidth: true
            text: "Adds the redacted diagnostics report: app and system version, displays, permissions and on/off settings. No clipboard text or file names."
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "settings.support.feedback.message"
            visible: sheet.copiedMessage.length > 0
            Layout.fillWidth: true
            text: sheet.copiedMessage
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
        }
        TextEdit {
            readOnly: true
            selectByMouse: true
            text: "To: " + sheet.model.supportAddress
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button { text: "Cancel"; onClicked: sheet.close() }
            Button {
                objectName: "settings.support.feedback.copy"
                text: "Copy"
                enabled: sheet.canSend
                onClicked: sheet.copiedMessage = sheet.model.copyFeedback(sheet.kind, summaryField.text,
                    detailsField.text, stepsField.text, diagnosticsBox.checked)
            }
            Button {
                objectName: "settings.support.feedback.send"
                text: "Open in Mail"
                highlighted: true
                enabled: sheet.canSend
                onClicked: sheet.send()
            }
        }
    }
}
