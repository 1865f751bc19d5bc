pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Focus

// The Focus settings page: the activity, the off notice and hiding the
// activity, how long the notices stay, the compact appearance with a preview
// of each style, and what Focus follows on this desktop. Every control writes
// its setting at once.
SettingsPageScrollView {
    id: page

    required property FocusSettingsModel model

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    // A slider value as whole seconds, halves away from zero.
    function wholeSeconds(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }

    objectName: "settings.focus.root"

    SettingsCard {
        title: "settings.focus.card.activity"

        SettingsToggleRow {
            objectName: "settings.activities.live.focus"
            Layout.fillWidth: true
            title: "settings.focus.liveActivity.title"
            description: "settings.focus.liveActivity.desc"
            systemImage: "moon.fill"
            color: "indigo"
            isOn: page.model.liveActivityEnabled
            onEdited: isOn => page.model.liveActivityEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.temporary.focusOff"
            Layout.fillWidth: true
            title: "settings.focus.offActivity.title"
            description: "settings.focus.offActivity.desc"
            systemImage: "moon.stars.fill"
            color: "indigo"
            isOn: page.model.offNoticeEnabled
            onEdited: isOn => page.model.offNoticeEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.live.focus.autoHide"
            Layout.fillWidth: true
            enabled: page.model.liveActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.focus.autoHide.title"
            description: "settings.focus.autoHide.desc"
            systemImage: "moon.zzz.fill"
            color: "red"
            isOn: page.model.autoHideEnabled
            onEdited: isOn => page.model.autoHideEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.focus.card.duration"

        SettingsSliderRow {
            objectName: "settings.activities.temporary.focusOn.duration"
            Layout.fillWidth: true
            enabled: page.model.autoHideEnabled && page.model.liveActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.focus.onDuration.title"
            description: "settings.focus.onDuration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.model.onDuration
            onEdited: value => page.model.onDuration = page.wholeSeconds(value)
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.temporary.focusOff.duration"
            Layout.fillWidth: true
            enabled: page.model.offNoticeEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.focus.offDuration.title"
            description: "settings.focus.offDuration.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.model.offDuration
            onEdited: value => page.model.offDuration = page.wholeSeconds(value)
        }
    }

    SettingsCard {
        title: "settings.focus.card.appearance"

        CustomPicker {
            objectName: "settings.focus.appearanceStyle"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            options: ["standard", "iconsOnly"]
            selection: page.model.appearanceStyle
            title: option => page.text("settings.focus.appearanceStyle." + option)
            headerTitle: page.text("settings.focus.style.headerTitle")
            headerDescription: page.text("settings.focus.style.headerDesc")
            itemHeight: 72
            cardFace: FocusStylePreview {
                showsStroke: page.model.showsNotchStroke
                usesDefaultStroke: page.model.usesDefaultActivityStroke
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: headerTitle
            onSelected: option => {
                page.model.appearanceStyle = option
                selection = Qt.binding(() => page.model.appearanceStyle)
            }
        }
    }

    SettingsCard {
        title: "settings.focus.card.source"

        Text {
            objectName: "focusFollowedSource"
            Layout.fillWidth: true
            Layout.margins: 6
            text: page.model.followedSource.length > 0
                ? SettingsText.formatted("settings.focus.source.following", "Follows %1.", [page.model.followedSource],
                    SettingsText.localeName)
                : page.text("settings.focus.source.none")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: SettingsTheme.primaryText
        }
        Text {
            objectName: "focusSystemRecords"
            visible: !page.model.hasSystemFocusRecords
            Layout.fillWidth: true
            Layout.margins: 6
            text: page.text("settings.focus.source.noSystemRecords")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: SettingsTheme.secondaryText
        }
    }
}
