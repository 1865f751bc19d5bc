import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The Camera sub-page: the home-page camera preview mirrored or not, large or
// not; the same switches as the camera page's buttons.
SettingsPageScrollView {
    id: page

    // The home pages' settings store.
    required property var homePageSettings

    objectName: "settings.camera.root"

    SettingsCard {
        title: "settings.camera.card.preview"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.camera.mirrored"
            Layout.fillWidth: true
            title: "settings.camera.mirror.title"
            description: "settings.camera.mirror.desc"
            systemImage: "person.fill.and.arrow.left.and.arrow.right"
            color: "gray"
            isOn: page.homePageSettings.isCameraMirrored
            onEdited: isOn => page.homePageSettings.isCameraMirrored = isOn
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsToggleRow {
            objectName: "settings.camera.largePreview"
            Layout.fillWidth: true
            title: "settings.camera.largePreview.title"
            description: "settings.camera.largePreview.desc"
            systemImage: "arrow.up.left.and.arrow.down.right"
            color: "#007AFF"
            isOn: page.homePageSettings.isCameraLarge
            onEdited: isOn => page.homePageSettings.isCameraLarge = isOn
        }
    }
}
