pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// The Wi-Fi page: the Wi-Fi-joined notice, the no-internet notice and the
// hotspot activity on or off, how long the Wi-Fi notice stays, and the
// hotspot activity's layout. Every control writes its setting at once.
SettingsPageScrollView {
    id: page

    // The connectivity settings store.
    required property var settings
    // The application settings as the settings window shows them (the notch's outline).
    required property NotchSettingsModel applicationSettings

    readonly property color previewStrokeColor: !applicationSettings.isShowNotchStrokeEnabled ? "transparent"
        : applicationSettings.isDefaultActivityStrokeEnabled ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(0.204, 0.78, 0.349, 0.2)

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function whole(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }

    objectName: "settings.wifi.root"

    SettingsCard {
        title: "settings.wifi.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.temporary.wifi"
            Layout.fillWidth: true
            title: "settings.wifi.temporaryActivity.title"
            description: "settings.wifi.temporaryActivity.desc"
            systemImage: "wifi"
            color: "#007AFF"
            isOn: page.settings.isWifiTemporaryActivityEnabled
            onEdited: isOn => page.settings.isWifiTemporaryActivityEnabled = isOn
        }
        SettingsRowDivider { leadingInset: 43 }
        SettingsToggleRow {
            objectName: "settings.activities.temporary.noInternet"
            Layout.fillWidth: true
            title: "settings.wifi.noInternet.title"
            description: "settings.wifi.noInternet.desc"
            systemImage: "wifi.slash"
            color: "#FF3B30"
            isOn: page.settings.isNoInternetTemporaryActivityEnabled
            onEdited: isOn => page.settings.isNoInternetTemporaryActivityEnabled = isOn
        }
        SettingsRowDivider { leadingInset: 43 }
        SettingsToggleRow {
            objectName: "settings.activities.live.hotspot"
            Layout.fillWidth: true
            title: "settings.wifi.hotspot.title"
            description: "settings.wifi.hotspot.desc"
            systemImage: "personalhotspot"
            color: "#34C759"
            isOn: page.settings.isHotspotLiveActivityEnabled
            onEdited: isOn => page.settings.isHotspotLiveActivityEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.wifi.card.duration"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: "settings.activities.temporary.wifi.duration"
            Layout.fillWidth: true
            enabled: page.settings.isWifiTemporaryActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.wifi.duration.title"
            description: "settings.wifi.duration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.settings.wifiTemporaryActivityDuration
            onEdited: value => page.settings.wifiTemporaryActivityDuration = page.whole(value)
        }
    }

    SettingsCard {
        title: "settings.wifi.card.hotspotAppearance"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            objectName: "settings.activities.live.hotspot.style"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["minimal", "detailed", "battery"]
            itemHeight: 72
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            headerTitle: page.text("settings.wifi.appearance.headerTitle")
            headerDescription: page.text("settings.wifi.appearance.headerDesc")
            selection: page.settings.hotspotAppearanceStyle
            title: option => page.text("settings.wifi.hotspotAppearanceStyle." + option)
            cardFace: HotspotStylePreview {
                strokeColor: page.previewStrokeColor
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.wifi.appearance.headerTitle")
            onSelected: option => {
                page.settings.hotspotAppearanceStyle = option
                selection = Qt.binding(() => page.settings.hotspotAppearanceStyle)
            }
        }
    }
}
