pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The System Stats sub-page: the page on the home pager or off it, the CPU
// and memory cards, and how often the page samples. Every control writes the
// home-page settings at once.
SettingsPageScrollView {
    id: page

    // The home-page settings store.
    required property var store

    readonly property bool isOnHomePage: page.store.homePageDisabled.indexOf("systemStats") < 0

    function setOnHomePage(isOn) {
        const disabled = Array.from(page.store.homePageDisabled).filter(name => name !== "systemStats")
        if (!isOn)
            disabled.push("systemStats")
        page.store.homePageDisabled = disabled
    }

    objectName: "settings.systemStats.root"

    SettingsCard {
        title: "settings.systemStats.card.homePage"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.systemStats.homePage"
            Layout.fillWidth: true
            title: "settings.systemStats.homePage.title"
            description: "settings.systemStats.homePage.desc"
            systemImage: "cpu"
            color: "#34C759"
            isOn: page.isOnHomePage
            onEdited: isOn => page.setOnHomePage(isOn)
        }
    }
    SettingsCard {
        title: "settings.systemStats.card.graphs"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.systemStats.cpuGraph"
            Layout.fillWidth: true
            title: "settings.systemStats.cpuGraph.title"
            description: "settings.systemStats.cpuGraph.desc"
            systemImage: "cpu"
            color: "#34C759"
            isOn: page.store.isSystemStatsCPUGraphEnabled
            onEdited: isOn => page.store.isSystemStatsCPUGraphEnabled = isOn
        }
        SettingsRowDivider { opacity: 0.6 }
        SettingsToggleRow {
            objectName: "settings.systemStats.memoryGraph"
            Layout.fillWidth: true
            title: "settings.systemStats.memoryGraph.title"
            description: "settings.systemStats.memoryGraph.desc"
            systemImage: "memorychip"
            color: "#FF9500"
            isOn: page.store.isSystemStatsMemoryGraphEnabled
            onEdited: isOn => page.store.isSystemStatsMemoryGraphEnabled = isOn
        }
    }
    SettingsCard {
        title: "settings.systemStats.card.refresh"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: "settings.systemStats.refreshInterval"
            Layout.fillWidth: true
            title: "settings.systemStats.refresh.title"
            description: "settings.systemStats.refresh.desc"
            from: 0.5
            to: 5.0
            step: 0.5
            fractionLength: 1
            suffix: "s"
            value: page.store.systemStatsRefreshInterval
            onEdited: value => page.store.systemStatsRefreshInterval = value
        }
    }
}
