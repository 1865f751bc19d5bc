import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// What a section or sub-page shows while its page is missing: the feature it
// belongs to is not part of this build, or the page comes in a later version.
SettingsPageScrollView {
    id: page

    property string title
    property bool isLaterVersion: false

    objectName: "settings.placeholder.root"

    SettingsCard {
        Text {
            objectName: "placeholderMessage"
            Layout.fillWidth: true
            Layout.margins: 12
            text: page.isLaterVersion
                ? SettingsText.formatted("settings.placeholder.laterVersion",
                    "The %1 page is not part of this version yet.", [page.title], SettingsText.localeName)
                : SettingsText.formatted("settings.placeholder.featureMissing",
                    "%1 settings come with their feature, which this build does not include yet.", [page.title],
                    SettingsText.localeName)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: SettingsTheme.secondaryText
        }
    }
}
