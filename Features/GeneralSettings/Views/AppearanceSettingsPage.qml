pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The appearance mode as three picture cards (system, light, dark), and the
// blue-night switch while the effective scheme is dark. The settings window
// itself stays light, so there only the dark mode shows the switch.
SettingsPageScrollView {
    id: page

    required property ApplicationSettingsStore settings

    readonly property var titles: ({
        "system": "settings.general.appearance.system",
        "light": "settings.general.appearance.light",
        "dark": "settings.general.appearance.dark"
    })
    readonly property bool isDarkEffective: settings.appearanceMode === "dark"
        || (settings.appearanceMode === "system" && SettingsTheme.isDarkScheme)

    objectName: "settings.appearance.root"

    SettingsCard {
        CustomPicker {
            objectName: "settings.general.appearanceMode"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["system", "light", "dark"]
            selection: page.settings.appearanceMode
            title: function (option) { return SettingsText.text(page.titles[option], SettingsText.localeName) }
            headerTitle: SettingsText.text("settings.appearance.theme.headerTitle", SettingsText.localeName)
            headerDescription: SettingsText.text("settings.appearance.theme.headerDesc", SettingsText.localeName)
            itemHeight: 110
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            cardFace: Component {
                Item {
                    id: face
                    property var option
                    property bool isSelected
                    // The card's whole tile, so the miniatures centre on the card.
                    anchors.fill: parent
                    implicitHeight: 110
                    ThemeMiniWindow {
                        visible: face.option === "system"
                        isDark: false
                        width: 100
                        height: 80
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: -15
                    }
                    ThemeMiniWindow {
                        visible: face.option !== "light"
                        isDark: true
                        width: face.option === "system" ? 100 : 110
                        height: 80
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: face.option === "system" ? 15 : 0
                    }
                    ThemeMiniWindow {
                        visible: face.option === "light"
                        isDark: false
                        width: 110
                        height: 80
                        anchors.centerIn: parent
                    }
                }
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: headerTitle
            onSelected: option => {
                page.settings.appearanceMode = option
                selection = Qt.binding(() => page.settings.appearanceMode)
            }
        }
        SettingsRowDivider {
            leadingInset: 0
            visible: page.isDarkEffective
        }
        SettingsToggleRow {
            objectName: "settings.general.blueNightMode"
            Layout.fillWidth: true
            visible: page.isDarkEffective
            iconBadge: false
            title: "settings.general.blueNightMode.title"
            description: "settings.general.blueNightMode.description"
            isOn: page.settings.isBlueNightMode
            onEdited: isOn => page.settings.isBlueNightMode = isOn
        }
    }
}
