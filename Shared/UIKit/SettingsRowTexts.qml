import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The title over its wrapping description that most settings rows show.
// `title` and `description` are text keys; `isVerbatim` shows them as given.
ColumnLayout {
    id: texts

    property string title
    property string description
    property bool isVerbatim: false
    property real descriptionSpacing: 2
    readonly property string titleText: isVerbatim ? title : SettingsText.text(title, SettingsText.localeName)

    spacing: descriptionSpacing

    Text {
        objectName: "rowTitle"
        Layout.fillWidth: true
        text: texts.titleText
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: SettingsTheme.primaryText
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "rowDescription"
        Layout.fillWidth: true
        visible: texts.description.length > 0
        text: texts.isVerbatim ? texts.description : SettingsText.text(texts.description, SettingsText.localeName)
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: SettingsTheme.secondaryText
        wrapMode: Text.Wrap
    }
}
