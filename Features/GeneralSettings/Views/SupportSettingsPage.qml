pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// Help when something goes wrong: the feedback form for a bug or a wish, the
// support web page, the clearing of local data, and the diagnostics report,
// previewed before it is saved exactly as shown. Each confirmed deletion
// ends in one result line under the data card.
SettingsPageScrollView {
    id: page

    required property SupportPageModel model
    required property InternetAccessGate internetAccess
    readonly property bool hasDataController: page.model.hasDataController

    objectName: "settings.support.root"
    Component.onCompleted: page.model.beginVisit()

    SettingsCard {
        SettingsButtonRow {
            objectName: "settings.support.feedback.reportBug"
            Layout.fillWidth: true
            title: "Report a Bug"
            description: "Something not working? Send a report to support with your app version filled in."
            systemImage: "ladybug.fill"
            color: "red"
            buttonTitle: "Report…"
            onTriggered: feedbackForm.openFor("bug")
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsButtonRow {
            objectName: "settings.support.feedback.requestFeature"
            Layout.fillWidth: true
            title: "Request a Feature"
            description: "Tell us what Larkspire should do next."
            systemImage: "lightbulb.fill"
            color: "yellow"
            buttonTitle: "Request…"
            onTriggered: feedbackForm.openFor("feature")
        }
    }
    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsUrlRowView {
            objectName: "settings.support.link"
            Layout.fillWidth: true
            title: "settings.support.title"
            description: "settings.support.description"
            systemImage: "questionmark.circle.fill"
            color: "blue"
            position: "single"
            url: page.model.supportPage
            requestInternetAccess: () => page.internetAccess.request()
        }
    }
    SettingsCard {
        objectName: "settings.support.localHistoryNotice"
        visible: page.model.isLocalHistoryUnavailable
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SymbolImage {
                Layout.alignment: Qt.AlignTop
                symbolName: "externaldrive.badge.exclamationmark"
                fallbackSymbolName: "exclamationmark.triangle.fill"
                pointSize: 14
                color: "orange"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: "Local history is unavailable"
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: SettingsTheme.primaryText
                }
                Text {
                    Layout.fillWidth: true
                    text: "Larkspire could not open its local database. Clipboard and integration history are unavailable, and cached data cannot be saved. Other app features remain available."
                    font.pixelSize: 11
                    color: SettingsTheme.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    SettingsCard {
        SettingsButtonRow {
            Layout.fillWidth: true
            objectName: "settings.support.data.clipboard"
            title: "Clear Clipboard History"
            description: "Deletes saved clipboard items and secret fingerprints."
            systemImage: "clipboard"
            color: "orange"
            buttonTitle: "Clear"
            isButtonDisabled: !page.hasDataController
            onTriggered: deletionDialog.ask("clipboard")
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsButtonRow {
            Layout.fillWidth: true
            objectName: "settings.support.data.smart"
            title: "Clear Smart Decision Cache"
            description: "Deletes cached normalized Smart answers."
            systemImage: "brain"
            color: "purple"
            buttonTitle: "Clear"
            isButtonDisabled: !page.hasDataController
            onTriggered: deletionDialog.ask("smart")
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsButtonRow {
            Layout.fillWidth: true
            objectName: "settings.support.data.integrations"
            title: "Clear Integration History"
            description: "Deletes Revenue and Traffic history. API keys stay in the keyring."
            systemImage: "chart.line.downtrend.xyaxis"
            color: "blue"
            buttonTitle: "Clear"
            isButtonDisabled: !page.hasDataController
            onTriggered: deletionDialog.ask("integrations")
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsButtonRow {
            Layout.fillWidth: true
            objectName: "settings.support.data.all"
            title: "Reset All Local Data"
            description: "Deletes settings, histories, credentials, reminders, and File Shelf data."
            systemImage: "trash"
            color: "red"
            buttonTitle: "Reset"
            isButtonDisabled: !page.hasDataController
            onTriggered: deletionDialog.ask("all")
        }
    }
    Text {
        objectName: "settings.support.data.result"
        Layout.fillWidth: true
        visible: page.model.deletionMessage.length > 0
        text: page.model.deletionMessage
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: SettingsTheme.secondaryText
        wrapMode: Text.Wrap
    }
    SettingsCard {
        SettingsButtonRow {
            objectName: "settings.support.diagnostics.preview"
            Layout.fillWidth: true
            title: "settings.support.diagnostics.title"
            description: "settings.support.diagnostics.description"
            systemImage: "stethoscope"
            color: "teal"
            buttonTitle: "settings.support.diagnostics.preview"
            onTriggered: page.model.preview()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: SettingsText.text("settings.support.diagnostics.style.label", SettingsText.localeName)
                font.pixelSize: 11
                color: SettingsTheme.secondaryText
            }
            Repeater {
                model: ["redacted", "raw"]
                Button {
                    required property string modelData
                    objectName: "settings.support.diagnostics.style." + modelData
                    text: SettingsText.text("settings.support.diagnostics.style." + modelData, SettingsText.localeName)
                    checkable: true
                    checked: page.model.diagnosticsStyle === modelData
                    onClicked: page.model.diagnosticsStyle = modelData
                }
            }
        }
    }
    Text {
        objectName: "settings.support.exportError"
        Layout.fillWidth: true
        visible: page.model.exportError.length > 0
        text: "Could not export diagnostics: " + page.model.exportError
        font.pixelSize: 11
        color: "#D70015"
        wrapMode: Text.Wrap
    }

    DiagnosticsPreviewSheet {
        id: previewSheet
        model: page.model
    }
    FeedbackFormSheet {
        id: feedbackForm
        model: page.model
    }
    LocalDataDeletionDialog {
        id: deletionDialog
        onConfirmed: kind => page.model.performDeletion(kind)
    }
}
