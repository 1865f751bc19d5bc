import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The program's own language: follow the system, or one of the languages it
// ships (English), chosen from a searchable list.
SettingsPageScrollView {
    id: page

    required property ApplicationSettingsStore settings

    readonly property bool followsSystem: settings.appLanguage !== "en"

    objectName: "settings.language.root"

    SettingsCard {
        SettingsToggleRow {
            objectName: "settings.language.systemToggle"
            Layout.fillWidth: true
            title: "settings.language.option.system"
            description: "settings.language.header.desc"
            systemImage: "globe"
            color: "blue"
            isOn: page.followsSystem
            onEdited: isOn => {
                if (isOn)
                    page.settings.appLanguage = "system"
                else if (page.followsSystem)
                    page.settings.appLanguage = "en"
            }
        }
        SettingsRowDivider { leadingInset: 0 }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolImage {
                symbolName: "exclamationmark.triangle.fill"
                pointSize: 13
                semibold: true
                color: "#FFCC00"
            }
            Text {
                objectName: "settings.language.notice"
                Layout.fillWidth: true
                text: SettingsText.text("settings.language.notice", SettingsText.localeName)
                font.pixelSize: 11
                color: SettingsTheme.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }
    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsSearchableListView {
            objectName: "settings.language.list"
            Layout.fillWidth: true
            items: ["en"]
            selection: page.settings.appLanguage
            title: function (item) { return "settings.language.option.english" }
            subtitle: function (item) { return "English" }
            accessibilityIdentifier: function (item) { return "settings.language.option." + item }
            // The language's flag, cut to rounded corners with a faint edge.
            leadingAccessory: Component {
                Item {
                    objectName: "settings.language.flag"
                    implicitWidth: 28
                    implicitHeight: 20

                    RoundedPicture {
                        objectName: "settings.language.flagPicture"
                        anchors.fill: parent
                        source: Qt.resolvedUrl("Images/english.svg")
                        radius: 5
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 5
                        color: "transparent"
                        border.width: 0.5
                        border.color: Qt.rgba(0, 0, 0, 0.15)
                    }
                }
            }
            matchesQuery: function (item, query) {
                const texts = ["English", "Engl.", item,
                    SettingsText.text("settings.language.option.english", SettingsText.localeName)]
                return texts.some(text => text.toLowerCase().includes(query))
            }
            onEdited: item => page.settings.appLanguage = item
        }
    }
}
