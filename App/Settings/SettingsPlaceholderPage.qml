import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// What a section or sub-page shows while its page is missing: the feature it
// belongs to is not part of this build.
SettingsPageScrollView {
    id: page

    property string title

    objectName: "settings.placeholder.root"

    SettingsCard {
        Text {
            objectName: "placeholderMessage"
            Layout.fillWidth: true
            Layout.margins: 12
            text: SettingsText.formatted("settings.placeholder.featureMissing",
                "%1 settings come with their feature, which this build does not include yet.", [page.title],
                SettingsText.localeName)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: SettingsTheme.secondaryText
        }
    }
}
