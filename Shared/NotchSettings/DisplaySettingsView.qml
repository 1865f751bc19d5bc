import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// On which display the notch lives and when it steps aside. While it is shown
// the page reads the connected displays again on every change of the screens.
SettingsPageScrollView {
    id: page

    required property NotchSettingsModel settings

    readonly property var titles: ({
        "main": "settings.general.display.main",
        "builtIn": "settings.general.display.builtin",
        "specific": "settings.general.display.specific",
        "pointer": "settings.general.display.pointer"
    })
    readonly property var symbols: ({
        "main": "desktopcomputer.and.macbook",
        "builtIn": "macbook.gen2",
        "specific": "display.2",
        "pointer": "cursorarrow.motionlines"
    })
    readonly property bool isSpecific: settings.displayLocation === "specific"
    // The warning under the switch, when the chosen display is not connected.
    readonly property string unavailableDescriptionKey: {
        const stored = settings.preferredDisplayUUID.toUpperCase()
        if (!isSpecific || stored.length === 0)
            return ""
        if (settings.availableDisplays.some(option => option.displayUUID.toUpperCase() === stored))
            return ""
        return settings.isDisplayAutoSwitchEnabled ? "settings.general.display.unavailable.autoSwitchEnabled"
                                                   : "settings.general.display.unavailable.autoSwitchDisabled"
    }

    function refresh() {
        page.settings.refreshDisplays()
        page.settings.syncPreferredDisplayMetadata()
    }

    objectName: "settings.notch.display.root"
    Component.onCompleted: refresh()

    Connections {
        target: page.settings
        function onScreensChanged() { page.refresh() }
    }

    SettingsCard {
        CustomPicker {
            objectName: "settings.general.displayLocation"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["main", "builtIn", "specific", "pointer"]
            selection: page.settings.displayLocation
            title: function (option) { return SettingsText.text(page.titles[option], SettingsText.localeName) }
            symbolName: function (option) { return page.symbols[option] }
            headerTitle: SettingsText.text("settings.notch.display.headerTitle", SettingsText.localeName)
            headerDescription: SettingsText.text("settings.notch.display.headerDesc", SettingsText.localeName)
            itemHeight: 62
            Accessible.role: Accessible.Grouping
            Accessible.name: headerTitle
            onSelected: option => {
                page.settings.displayLocation = option
                selection = Qt.binding(() => page.settings.displayLocation)
            }
        }
        SettingsRowDivider { leadingInset: 0; visible: page.isSpecific }
        SpecificDisplayPicker {
            objectName: "specificDisplayPicker"
            Layout.fillWidth: true
            visible: page.isSpecific
            settings: page.settings
        }
        SettingsRowDivider { leadingInset: 0; visible: page.isSpecific }
        SettingsToggleRow {
            objectName: "settings.general.displayAutoSwitch"
            Layout.fillWidth: true
            visible: page.isSpecific
            title: "settings.general.display.autoSwitch.title"
            description: "settings.general.display.autoSwitch.description"
            systemImage: "arrow.triangle.branch"
            gradientColors: ["orange", "gold", "orange"]
            isOn: page.settings.isDisplayAutoSwitchEnabled
            onEdited: isOn => page.settings.isDisplayAutoSwitchEnabled = isOn
        }
        RowLayout {
            objectName: "displayUnavailableWarning"
            Layout.fillWidth: true
            visible: page.unavailableDescriptionKey.length > 0
            spacing: 10
            SymbolImage {
                symbolName: "display.trianglebadge.exclamationmark"
                pointSize: 14
                semibold: true
                color: "orange"
            }
            Text {
                objectName: "warningText"
                Layout.fillWidth: true
                text: SettingsText.text(page.unavailableDescriptionKey, SettingsText.localeName)
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: SettingsTheme.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }

    SettingsCard {
        SettingsToggleRow {
            objectName: "settings.general.hideNotchInFullscreen"
            Layout.fillWidth: true
            title: "settings.notch.display.hideInFullScreen.title"
            description: "settings.notch.display.hideInFullScreen.desc"
            systemImage: "arrow.up.left.and.arrow.down.right"
            gradientColors: ["#007aff", "cyan", "#007aff"]
            isOn: page.settings.isNotchHiddenInFullscreenEnabled
            onEdited: isOn => page.settings.isNotchHiddenInFullscreenEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.general.hideDynamicIslandInFullscreen"
            Layout.fillWidth: true
            title: "settings.notch.display.hideDynamicIslandInFullScreen.title"
            description: "settings.notch.display.hideDynamicIslandInFullScreen.desc"
            systemImage: "capsule.portrait"
            gradientColors: ["#007aff", "cyan", "#007aff"]
            isOn: page.settings.isDynamicIslandHiddenInFullscreenEnabled
            onEdited: isOn => page.settings.isDynamicIslandHiddenInFullscreenEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.notch.closeAtFocus"
            Layout.fillWidth: true
            title: "settings.general.display.closeAtFocus.title"
            description: "settings.general.display.closeAtFocus.description"
            systemImage: "macwindow.and.pointer.arrow"
            gradientColors: ["#007aff", "cyan", "#007aff"]
            isOn: page.settings.isCloseAtFocusLiveActivityEnabled
            onEdited: isOn => page.settings.isCloseAtFocusLiveActivityEnabled = isOn
        }
    }
}
