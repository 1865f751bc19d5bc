import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// The strength of the glass tint, from clear to tinted, on a continuous slider.
ColumnLayout {
    id: row

    property real value: 0.4

    signal edited(real value)

    spacing: 8
    Accessible.role: Accessible.Slider
    Accessible.name: texts.titleText

    SettingsRowTexts {
        id: texts
        Layout.fillWidth: true
        Layout.topMargin: 6
        title: "settings.notch.glassTint.title"
        description: "settings.notch.glassTint.desc"
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        spacing: 10
        Text {
            text: SettingsText.text("settings.notch.glassTint.clear", SettingsText.localeName)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
        }
        Slider {
            objectName: "slider"
            Layout.fillWidth: true
            from: 0
            to: 1
            value: row.value
            Accessible.name: texts.titleText
            onMoved: {
                row.edited(value)
                value = Qt.binding(() => row.value)
            }
        }
        Text {
            text: SettingsText.text("settings.notch.glassTint.tinted", SettingsText.localeName)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
        }
    }
}
