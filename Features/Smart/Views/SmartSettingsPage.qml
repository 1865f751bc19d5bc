pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Smart

// The Smart settings page: Smart Mode (switched on only through the privacy
// disclosure) and the service's state, the features that may use it, the
// privacy texts, and the clipboard history: whether it is kept, how many
// items, the most recent ones to copy back, and the applications whose
// copies are never captured; and the server that judges copied texts.
SettingsPageScrollView {
    id: page

    required property SmartSettingsPageModel model

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "settings.smart.root"
    Component.onCompleted: page.model.loadHistory()

    Connections {
        target: page.model
        function onDisclosureChanged() {
            if (page.model.isShowingDisclosure)
                disclosure.open()
            else
                disclosure.close()
        }
    }

    component FeatureRow: SettingsToggleRow {
        required property string feature
        required property bool featureOn
        Layout.fillWidth: true
        enabled: page.model.isSmartModeEnabled
        opacity: enabled ? 1 : 0.5
        isOn: featureOn
        onEdited: isOn => page.model.setFeature(feature, isOn)
    }

    SettingsCard {
        title: "settings.smart.card.mode"

        SettingsToggleRow {
            objectName: "settings.smart.mode"
            Layout.fillWidth: true
            title: "settings.smart.mode.title"
            description: "settings.smart.mode.description"
            systemImage: "sparkles"
            color: "purple"
            isOn: page.model.isSmartModeEnabled
            onEdited: isOn => page.model.setSmartMode(isOn)
        }
        SettingsRowDivider {
            visible: status.visible
            opacity: 0.6
        }
        RowLayout {
            id: status
            objectName: "settings.smart.unavailable"
            readonly property bool isOffline: page.model.providerState === "offline"
            visible: page.model.providerState === "degraded" || isOffline
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            spacing: 12

            SymbolImage {
                objectName: "settings.smart.unavailable.symbol"
                Layout.preferredWidth: 30
                symbolName: status.isOffline ? "wifi.slash" : "wifi.exclamationmark"
                pointSize: 14
                semibold: true
                color: status.isOffline ? "red" : "orange"
            }
            Text {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
                text: page.text("settings.smart.unavailable")
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: SettingsTheme.secondaryText
                wrapMode: Text.Wrap
            }
        }
        SettingsRowDivider {
            leadingInset: 0
            opacity: 0.6
        }
        ColumnLayout {
            objectName: "settings.smart.server"
            Layout.fillWidth: true
            spacing: 8

            SettingsRowTexts {
                Layout.fillWidth: true
                title: "settings.smart.server.title"
                description: "settings.smart.server.description"
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TextField {
                    id: hostField
                    objectName: "settings.smart.server.field"
                    Layout.fillWidth: true
                    placeholderText: page.text("settings.smart.server.placeholder")
                    text: page.model.newAPIHost
                    Accessible.name: page.text("settings.smart.server.title")
                    onTextEdited: page.model.newAPIHost = text
                    onAccepted: hostSave.save()
                }
                Button {
                    id: hostSave
                    function save() {
                        if (page.model.saveAPIHost())
                            hostField.focus = false
                    }
                    objectName: "settings.smart.server.save"
                    text: page.text("settings.smart.server.save")
                    enabled: page.model.newAPIHost.trim() !== page.model.apiHost
                    onClicked: save()
                }
            }
            Text {
                objectName: "settings.smart.server.invalid"
                visible: page.model.isAPIHostRejected
                Layout.fillWidth: true
                text: page.text("settings.smart.server.invalid")
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: "red"
                wrapMode: Text.Wrap
            }
        }
    }

    SettingsCard {
        title: "settings.smart.card.features"

        FeatureRow {
            objectName: "settings.smart.clipboard"
            feature: "clipboard"
            featureOn: page.model.clipboardFeatureOn
            title: "settings.smart.clipboard.title"
            description: "settings.smart.clipboard.description"
            systemImage: "doc.on.clipboard"
            color: "blue"
        }
        SettingsRowDivider { opacity: 0.6 }
        FeatureRow {
            objectName: "settings.smart.files"
            feature: "files"
            featureOn: page.model.filesFeatureOn
            title: "settings.smart.files.title"
            description: "settings.smart.files.description"
            systemImage: "folder"
            color: "orange"
        }
        SettingsRowDivider { opacity: 0.6 }
        FeatureRow {
            objectName: "settings.smart.inbox"
            feature: "inbox"
            featureOn: page.model.inboxFeatureOn
            title: "settings.smart.inbox.title"
            description: "settings.smart.inbox.description"
            systemImage: "tray"
            color: "teal"
        }
        SettingsRowDivider { opacity: 0.6 }
        FeatureRow {
            objectName: "settings.smart.priority"
            feature: "priority"
            featureOn: page.model.priorityFeatureOn
            title: "settings.smart.priority.title"
            description: "settings.smart.priority.description"
            systemImage: "exclamationmark.triangle"
            color: "yellow"
        }
    }

    SettingsCard {
        title: "settings.smart.card.privacy"

        Text {
            Layout.fillWidth: true
            text: page.text("settings.smart.privacy.disclosure")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: SettingsTheme.primaryText
            wrapMode: Text.Wrap
        }
        SettingsRowDivider {
            leadingInset: 0
            opacity: 0.6
        }
        Text {
            Layout.fillWidth: true
            text: page.text("settings.smart.local.description")
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
        }
    }

    SettingsCard {
        title: "settings.smart.card.clipboard"

        SettingsToggleRow {
            objectName: "settings.smart.clipboard.historyEnabled"
            Layout.fillWidth: true
            title: "Keep clipboard history"
            description: "Remembers what you copy on this computer so you can copy it again. Turning it off stops recording and deletes the recent items; items you saved stay."
            systemImage: "clock.arrow.circlepath"
            color: "indigo"
            isOn: page.model.isClipboardHistoryEnabled
            onEdited: isOn => page.model.isClipboardHistoryEnabled = isOn
        }
        SettingsRowDivider {
            visible: retention.visible
            leadingInset: 0
            opacity: 0.6
        }
        RowLayout {
            id: retention
            objectName: "settings.smart.clipboard.retention"
            visible: page.model.isClipboardHistoryEnabled
            Layout.fillWidth: true
            Layout.topMargin: 1
            Layout.bottomMargin: 1
            spacing: 12

            SettingsRowTexts {
                Layout.fillWidth: true
                title: "settings.smart.clipboard.retention.title"
                description: "settings.smart.clipboard.retention.description"
            }
            SpinBox {
                objectName: "settings.smart.clipboard.retention.stepper"
                from: 1
                to: 500
                stepSize: 1
                editable: false
                value: page.model.clipboardRetentionLimit
                onValueModified: page.model.clipboardRetentionLimit = value
            }
        }
        SettingsRowDivider {
            visible: page.model.hasHistoryStore
            leadingInset: 0
            opacity: 0.6
        }
        ColumnLayout {
            objectName: "settings.smart.clipboard.history"
            visible: page.model.hasHistoryStore
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                SettingsRowTexts {
                    Layout.fillWidth: true
                    isVerbatim: true
                    title: "Clipboard history"
                    description: "Saved and recent items stay on this computer. Copy puts one back on the clipboard."
                }
                Button {
                    objectName: "clipboardHistory.openInNotch"
                    text: page.text("clipboardHistory.openInNotch")
                    enabled: page.model.isClipboardHistoryEnabled
                    onClicked: page.model.openHistoryInNotch()
                }
            }
            Text {
                objectName: "settings.smart.clipboard.history.empty"
                visible: page.model.history.length === 0
                text: "Nothing saved yet."
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: SettingsTheme.tertiaryText
            }
            Repeater {
                model: page.model.history

                RowLayout {
                    id: historyRow
                    required property int index
                    required property var modelData
                    objectName: "settings.smart.clipboard.history.row." + index
                    Layout.fillWidth: true
                    spacing: 8

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "title"
                            Layout.fillWidth: true
                            text: historyRow.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: SettingsTheme.primaryText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "saved"
                            visible: historyRow.modelData.pinned
                            text: "Saved"
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            color: SettingsTheme.secondaryText
                        }
                    }
                    Button {
                        objectName: "copy"
                        text: "Copy"
                        enabled: historyRow.modelData.canCopy
                        onClicked: page.model.copy(historyRow.index)
                    }
                }
            }
            Text {
                objectName: "settings.smart.clipboard.history.message"
                visible: page.model.historyMessage.length > 0
                text: page.model.historyMessage
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: SettingsTheme.secondaryText
            }
        }
        SettingsRowDivider {
            leadingInset: 0
            opacity: 0.6
        }
        ColumnLayout {
            objectName: "settings.smart.clipboard.exclusions"
            Layout.fillWidth: true
            spacing: 8

            SettingsRowTexts {
                Layout.fillWidth: true
                title: "settings.smart.clipboard.exclusions.title"
                description: "settings.smart.clipboard.exclusions.description"
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TextField {
                    id: exclusionField
                    objectName: "settings.smart.clipboard.exclusions.field"
                    Layout.fillWidth: true
                    placeholderText: page.text("settings.smart.clipboard.exclusions.placeholder")
                    text: page.model.newExcludedApp
                    onTextEdited: page.model.newExcludedApp = text
                    onAccepted: exclusionRow.add()
                }
                Button {
                    id: exclusionRow
                    function add() {
                        if (page.model.addExclusion())
                            exclusionField.focus = false
                    }
                    objectName: "settings.smart.clipboard.exclusions.add"
                    text: page.text("settings.smart.clipboard.exclusions.add")
                    enabled: page.model.canAddExclusion
                    onClicked: add()
                }
            }
            Text {
                objectName: "settings.smart.clipboard.exclusions.empty"
                visible: page.model.excludedApps.length === 0
                text: page.text("settings.smart.clipboard.exclusions.empty")
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: SettingsTheme.tertiaryText
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: page.model.excludedApps

                    ColumnLayout {
                        id: exclusion
                        required property int index
                        required property string modelData
                        objectName: "settings.smart.clipboard.exclusions.row." + index
                        Layout.fillWidth: true
                        spacing: 0

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 5
                            Layout.bottomMargin: 5
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 8
                                text: exclusion.modelData
                                textFormat: Text.PlainText
                                font.family: "monospace"
                                font.pixelSize: 11
                                color: SettingsTheme.primaryText
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                            }
                            ToolButton {
                                objectName: "remove"
                                text: "\u2296"
                                font.pixelSize: 15
                                Accessible.name: "Remove " + exclusion.modelData
                                onClicked: page.model.removeExclusion(exclusion.modelData)
                            }
                        }
                        SettingsRowDivider {
                            visible: exclusion.index < page.model.excludedApps.length - 1
                            leadingInset: 0
                            opacity: 0.4
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: disclosure
        objectName: "settings.smart.disclosure"
        anchors.centerIn: parent
        modal: true
        title: page.text("settings.smart.disclosure.title")
        closePolicy: Popup.CloseOnEscape
        onRejected: page.model.cancelDisclosure()

        Text {
            width: 320
            text: page.text("settings.smart.privacy.disclosure")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: SettingsTheme.primaryText
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                objectName: "settings.smart.disclosure.cancel"
                Layout.bottomMargin: 12
                text: page.text("common.cancel")
                onClicked: page.model.cancelDisclosure()
            }
            Button {
                objectName: "settings.smart.disclosure.enable"
                Layout.bottomMargin: 12
                Layout.rightMargin: 12
                text: page.text("settings.smart.disclosure.enable")
                onClicked: page.model.confirmDisclosure()
            }
        }
    }
}
