import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The program's name and version with a check for updates now, and its website.
SettingsPageScrollView {
    id: page

    required property SoftwareUpdater updater
    // "2.4.1 (87)": the short version and the build.
    required property string versionText
    required property string website
    required property InternetAccessGate internetAccess

    objectName: "settings.about.root"

    SettingsCard {
        SettingsButtonRow {
            objectName: "settings.about.versionCard"
            Layout.fillWidth: true
            title: "Larkspire"
            description: SettingsText.formatted("Version %1", "Version %1", [page.versionText], SettingsText.localeName)
            imageName: "simplifiedLogo"
            iconSize: 30
            iconColor: "white"
            color: "transparent"
            buttonTitle: "settings.update.checkNow"
            isButtonDisabled: !page.updater.canCheckForUpdates
            onTriggered: page.updater.checkForUpdates()
        }
    }
    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsUrlRowView {
            objectName: "settings.about.website"
            Layout.fillWidth: true
            title: "settings.about.website.title"
            description: "settings.about.website.desc"
            systemImage: "globe"
            color: "blue"
            position: "single"
            url: page.website
            requestInternetAccess: () => page.internetAccess.request()
        }
    }
}
