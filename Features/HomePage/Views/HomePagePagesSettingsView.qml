import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.HomePage

// The Pages sub-page: every home page in the user's order, reordered by
// dragging and switched on or off one by one, with a picture of each; and the
// button that opens customise mode in the notch instead. All of it waits while
// the home pages are switched off.
SettingsPageScrollView {
    id: page

    required property var store
    property HomePageSettingsActions actions: null

    objectName: "settings.homePagePages.root"

    SettingsCard {
        SettingsOrderListView {
            objectName: "homePagePagesList"
            Layout.fillWidth: true
            items: page.store.homePageOrder
            disabledItems: page.store.homePageDisabled
            isListEnabled: page.store.isHomePageLiveActivityEnabled
            rowHeight: 66
            icon: item => HomePageCatalog.icon(item)
            tint: item => HomePageCatalog.tintColor(item)
            title: item => HomePageCatalog.title(item)
            subtitle: item => HomePageCatalog.subtitle(item)
            thumbnail: Component {
                Item {
                    id: thumbnail
                    // The row's page.
                    property var listItem
                    implicitWidth: 96
                    implicitHeight: 48
                    clip: true
                    HomePageShot {
                        width: 96
                        page: thumbnail.listItem !== undefined ? String(thumbnail.listItem) : "mediaPlayer"
                    }
                }
            }
            onItemsEdited: items => page.store.homePageOrder = items
            onDisabledItemsEdited: disabled => page.store.homePageDisabled = disabled
        }
        SettingsRowDivider { Layout.fillWidth: true }
        RowLayout {
            objectName: "homePagePagesHint"
            Layout.fillWidth: true
            opacity: page.store.isHomePageLiveActivityEnabled ? 1 : 0.5
            Text {
                Layout.fillWidth: true
                text: SettingsText.text("settings.homePage.pages.reorderHint", SettingsText.localeName)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: SettingsTheme.secondaryText
            }
            Button {
                id: customizeButton
                objectName: "customizeInNotch"
                enabled: page.store.isHomePageLiveActivityEnabled
                Accessible.name: SettingsText.text("settings.homePage.pages.customizeInNotch", SettingsText.localeName)
                onClicked: if (page.actions !== null) page.actions.customizeInNotch()
                contentItem: Row {
                    spacing: 5
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbolName: "square.grid.2x2"
                        pointSize: 11
                        color: SettingsTheme.primaryText
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: SettingsText.text("settings.homePage.pages.customizeInNotch", SettingsText.localeName)
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: SettingsTheme.primaryText
                    }
                }
            }
        }
    }
}
