pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.HomePage

// The Home Page section: the home pages and the weather in the notch switched
// on or off, the pager's look (page indicator, its size, the paging direction)
// with a live preview, and the sub-pages of single home pages.
SettingsPageScrollView {
    id: page

    // The home page settings (the settings view model's home page store).
    required property var store
    property HomePageSettingsActions actions: null

    readonly property var sizes: ({ "small": [6, 5, 4], "medium": [8, 6, 5], "large": [10, 7, 6] })
    readonly property string firstPage: HomePageCatalog.firstPage(store.homePageOrder, store.homePageDisabled)

    signal opened(string subPage)

    objectName: "settings.homePage.root"

    SettingsCard {
        title: "settings.homePage.card.activity"
        SettingsToggleRow {
            objectName: "settings.activities.live.homePage"
            Layout.fillWidth: true
            title: "settings.homePage.liveActivity.title"
            description: "settings.homePage.liveActivity.desc"
            systemImage: "house.fill"
            color: "#007AFF"
            isOn: page.store.isHomePageLiveActivityEnabled
            onEdited: isOn => page.store.isHomePageLiveActivityEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.live.weather"
            Layout.fillWidth: true
            title: "settings.homePage.weatherInNotch.title"
            description: "settings.homePage.weatherInNotch.desc"
            systemImage: "cloud.sun.fill"
            color: "#32ADE6"
            isOn: page.store.isWeatherInNotchEnabled
            onEdited: isOn => page.store.isWeatherInNotchEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.homePage.card.appearance"

        // The preview: the first page's picture and, while switched on, four dots of the chosen size.
        Item {
            objectName: "homePagePreview"
            Layout.fillWidth: true
            implicitHeight: 200
            clip: true
            Accessible.role: Accessible.Graphic
            Accessible.name: SettingsText.text(HomePageCatalog.title(page.firstPage), SettingsText.localeName)

            RoundedPicture {
                objectName: "homePagePreviewPicture"
                anchors.fill: parent
                source: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
                radius: 14
            }
            Rectangle { anchors.fill: parent; radius: 14; color: Qt.rgba(0, 0, 0, 0.25) }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                HomePageShot {
                    objectName: "previewShot"
                    width: 320
                    page: page.firstPage
                }
                Rectangle {
                    id: previewDots
                    objectName: "previewIndicator"
                    readonly property var metrics: page.sizes[page.store.homePageIndicatorSize] || page.sizes.medium
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: page.store.isHomePagePageIndicatorEnabled
                    width: dotRow.implicitWidth + 2 * metrics[2]
                    height: metrics[0] + 2 * metrics[2]
                    radius: height / 2
                    color: "black"
                    Row {
                        id: dotRow
                        anchors.centerIn: parent
                        spacing: previewDots.metrics[1]
                        Repeater {
                            model: 4
                            Rectangle {
                                required property int index
                                width: previewDots.metrics[0]
                                height: width
                                radius: width / 2
                                color: Qt.rgba(1, 1, 1, index === 0 ? 1 : 0.4)
                            }
                        }
                    }
                }
            }
        }
        SettingsToggleRow {
            objectName: "settings.homePage.pageIndicator"
            Layout.fillWidth: true
            title: "settings.homePage.pageIndicator.title"
            description: "settings.homePage.pageIndicator.description"
            iconBadge: false
            isOn: page.store.isHomePagePageIndicatorEnabled
            onEdited: isOn => page.store.isHomePagePageIndicatorEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsMenuRow {
            objectName: "settings.homePage.indicatorSize"
            Layout.fillWidth: true
            enabled: page.store.isHomePagePageIndicatorEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.homePage.indicatorSize.title"
            description: "settings.homePage.indicatorSize.description"
            options: ["small", "medium", "large"]
            optionTitle: option => "settings.homePage.indicatorSize." + option
            selection: page.store.homePageIndicatorSize
            onEdited: option => page.store.homePageIndicatorSize = option
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsMenuRow {
            objectName: "settings.homePage.scrollAxis"
            Layout.fillWidth: true
            title: "settings.homePage.scrollAxis.title"
            description: "settings.homePage.scrollAxis.description"
            options: ["horizontal", "vertical"]
            optionTitle: option => "settings.homePage.scrollAxis." + option
            selection: page.store.homePageScrollAxis
            onEdited: option => page.store.homePageScrollAxis = option
        }
    }

    SettingsCard {
        rowSpacing: 0
        padding: 0
        Repeater {
            model: [
                { "name": "pages", "title": "settings.homePage.pages.title", "subtitle": "settings.homePage.pages.subtitle",
                  "symbol": "book.pages.fill", "colour": "#8E8E93", "opens": "homePagePages", "position": "first" },
                { "name": "fileConverter", "title": "settings.fileConverter.title", "subtitle": "settings.fileConverter.subtitle",
                  "symbol": "arrow.trianglehead.2.clockwise.rotate.90", "colour": "#007AFF", "opens": "fileConverter",
                  "position": "middle" },
                { "name": "timer", "title": "settings.section.timer.title", "subtitle": "settings.section.timer.subtitle",
                  "symbol": "timer", "colour": "#FF9500", "opens": "timer", "position": "middle" },
                { "name": "camera", "title": "settings.camera.title", "subtitle": "settings.camera.subtitle",
                  "symbol": "web.camera.fill", "colour": "#8E8E93", "opens": "camera", "position": "middle" },
                { "name": "systemStats", "title": "settings.systemStats.title", "subtitle": "settings.systemStats.subtitle",
                  "symbol": "cpu", "colour": "#34C759", "opens": "systemStats", "position": "last" }
            ]
            SettingsNavigationRowView {
                required property var modelData
                objectName: "settings.homePage." + modelData.name
                Layout.fillWidth: true
                title: modelData.title
                description: modelData.subtitle
                systemImage: modelData.symbol
                color: modelData.colour
                value: modelData.opens
                position: modelData.position
                onOpened: value => page.opened(value)
            }
        }
    }
}
