pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit

// A setting with one value out of a short list: the title over its
// description, then a pop-up menu whose button (at most 180 points wide) shows
// the current choice and whose items list every option, the current one
// checked. Choosing an item reports it through `edited`, also when it is the
// current one. `optionTitle` gives an option's text key.
RowLayout {
    id: row

    property string title
    property string description
    property var options: []
    property var optionTitle: function (option) { return String(option) }
    property var selection
    default property alias leadingAccessory: accessory.data

    signal edited(var option)

    function optionText(option) {
        const titleKey = optionTitle
        return SettingsText.text(titleKey(option), SettingsText.localeName)
    }
    function choose(option) {
        edited(option)
    }

    spacing: 12
    Accessible.role: Accessible.ComboBox
    Accessible.name: rowTexts.titleText

    SettingsRowTexts {
        id: rowTexts
        Layout.fillWidth: true
        title: row.title
        description: row.description
    }
    Item { Layout.minimumWidth: 12; implicitWidth: 12 }
    Item {
        id: accessory
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
    Button {
        id: menuButton
        objectName: "menuButton"
        Layout.maximumWidth: 180
        text: row.selection === undefined ? "" : row.optionText(row.selection)
        Accessible.name: rowTexts.titleText
        onClicked: menu.open()

        // The choice, centred on the button's height, and the pop-up's up-and-down mark.
        contentItem: RowLayout {
            spacing: 6
            Text {
                objectName: "menuButtonText"
                Layout.fillWidth: true
                text: menuButton.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                // A long choice takes smaller type before the button's width cuts it.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                color: SettingsTheme.primaryText
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            SymbolImage {
                symbolName: "chevron.up.chevron.down"
                pointSize: 13
                color: SettingsTheme.secondaryText
            }
        }

        Menu {
            id: menu
            y: menuButton.height

            Instantiator {
                model: row.options
                delegate: MenuItem {
                    id: item
                    required property var modelData
                    objectName: "menuItem:" + String(modelData)
                    text: row.optionText(modelData)
                    checkable: true
                    checked: modelData === row.selection
                    onTriggered: {
                        row.choose(item.modelData)
                        item.checked = Qt.binding(() => item.modelData === row.selection)
                    }
                }
                onObjectAdded: (index, object) => menu.insertItem(index, object)
                onObjectRemoved: (index, object) => menu.removeItem(object)
            }
        }
    }
}
