import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// What the settings search shows when nothing matches: a magnifying glass,
// "No Settings Found" and a line that repeats the trimmed query.
Item {
    id: state

    property string query

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, state.width)
        spacing: 8
        SymbolImage {
            Layout.alignment: Qt.AlignHCenter
            symbolName: "magnifyingglass"
            pointSize: 32
            color: SettingsTheme.secondaryText
        }
        Text {
            objectName: "emptyTitle"
            Layout.alignment: Qt.AlignHCenter
            text: SettingsText.formatted("settings.search.empty.title", "No Settings Found", [], SettingsText.localeName)
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: SettingsTheme.primaryText
        }
        Text {
            objectName: "emptySubtitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: state.width
            text: SettingsText.formatted("settings.search.empty.subtitle", "Try a different keyword for \"%@\".",
                [state.query.trim()], SettingsText.localeName)
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: SettingsTheme.secondaryText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
