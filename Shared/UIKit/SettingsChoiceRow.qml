import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit

// A row for a choice kept outside the settings (a file the user picked): its
// title, description, the current choice in `statusColor` (one line, cut in
// the middle), an optional error line, and the main button (`chosen`) with an
// optional reset button before it (`hasReset`, `reset`). Texts are shown as given.
// The buttons are identified by the row's objectName followed by ".choose" and ".reset".
RowLayout {
    id: row

    property string title
    property string description
    property string statusText
    property color statusColor: SettingsTheme.secondaryText
    property string errorText
    property string chooseButtonTitle
    property bool hasReset: false

    signal chosen()
    signal reset()

    spacing: 12
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        SettingsRowTexts {
            Layout.fillWidth: true
            title: row.title
            description: row.description
            isVerbatim: true
            descriptionSpacing: 4
        }
        Text {
            objectName: "statusText"
            Layout.fillWidth: true
            text: row.statusText
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: row.statusColor
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
        Text {
            objectName: "errorText"
            Layout.fillWidth: true
            visible: row.errorText.length > 0
            text: row.errorText
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "red"
            wrapMode: Text.Wrap
        }
    }
    RowLayout {
        spacing: 8
        Button {
            objectName: row.objectName.length > 0 ? row.objectName + ".reset" : ""
            visible: row.hasReset
            text: SettingsText.text("settings.reset.action", SettingsText.localeName)
            font.pixelSize: 11
            Accessible.name: text
            onClicked: row.reset()
        }
        Button {
            objectName: row.objectName.length > 0 ? row.objectName + ".choose" : ""
            text: row.chooseButtonTitle
            highlighted: true
            font.pixelSize: 11
            Accessible.name: text
            onClicked: row.chosen()
        }
    }
}
