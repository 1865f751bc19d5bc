import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// How fast the notch animates: one of five presets, fastest first.
SettingsPageScrollView {
    id: page

    required property NotchSettingsModel settings

    readonly property var titles: ({
        "snappy": "settings.general.animation.faster",
        "fast": "settings.general.animation.fast",
        "balanced": "settings.general.animation.balanced",
        "slow": "settings.general.animation.slow",
        "relaxed": "settings.general.animation.slower"
    })
    readonly property var symbols: ({
        "snappy": "hare.fill",
        "fast": "speedometer",
        "balanced": "gauge",
        "slow": "hourglass",
        "relaxed": "tortoise.fill"
    })

    objectName: "settings.notch.animation.root"

    SettingsCard {
        CustomPicker {
            id: picker
            objectName: "settings.general.animationPreset"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["snappy", "fast", "balanced", "slow", "relaxed"]
            selection: page.settings.notchAnimationPreset
            title: function (option) { return SettingsText.text(page.titles[option], SettingsText.localeName) }
            symbolName: function (option) { return page.symbols[option] }
            headerTitle: SettingsText.text("settings.notch.animation.speed.headerTitle", SettingsText.localeName)
            headerDescription: SettingsText.text("settings.notch.animation.speed.headerDesc", SettingsText.localeName)
            itemHeight: 62
            Accessible.role: Accessible.Grouping
            Accessible.name: headerTitle
            onSelected: option => {
                page.settings.notchAnimationPreset = option
                selection = Qt.binding(() => page.settings.notchAnimationPreset)
            }
        }
    }
}
