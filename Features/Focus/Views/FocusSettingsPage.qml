import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Larkspire.Features.Focus

// The Focus settings page: the activity and the off notice, how long the
// notices stay, the compact appearance, and what Focus follows on this desktop.
ScrollView {
    id: page

    property FocusSettingsModel model

    function label(key, fallback) {
        return model ? model.text(key, fallback) : fallback
    }

    implicitWidth: 520
    implicitHeight: 560
    contentWidth: availableWidth

    ColumnLayout {
        width: page.availableWidth
        spacing: 16

        GroupBox {
            objectName: "focusActivityCard"
            title: page.label("settings.focus.card.activity", "Activity")
            Layout.fillWidth: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 10

                FocusSettingsSwitchRow {
                    objectName: "settings.activities.live.focus"
                    title: page.label("settings.focus.liveActivity.title", "Focus activity")
                    detail: page.label("settings.focus.liveActivity.desc", "Show the Focus mode in the notch while it is on.")
                    symbolName: "moon.fill"
                    checked: page.model ? page.model.liveActivityEnabled : false
                    onToggled: (isOn) => page.model.liveActivityEnabled = isOn
                }
                FocusSettingsSwitchRow {
                    objectName: "settings.activities.temporary.focusOff"
                    title: page.label("settings.focus.offActivity.title", "Focus off notice")
                    detail: page.label("settings.focus.offActivity.desc", "Show a short notice when Focus ends.")
                    symbolName: "moon.stars.fill"
                    checked: page.model ? page.model.offNoticeEnabled : false
                    onToggled: (isOn) => page.model.offNoticeEnabled = isOn
                }
                FocusSettingsSwitchRow {
                    objectName: "settings.activities.live.focus.autoHide"
                    title: page.label("settings.focus.autoHide.title", "Hide automatically")
                    detail: page.label("settings.focus.autoHide.desc", "Announce a mode briefly instead of keeping it shown.")
                    symbolName: "moon.zzz.fill"
                    badgeColor: "#FF3B30"
                    rowEnabled: page.model ? page.model.liveActivityEnabled : false
                    checked: page.model ? page.model.autoHideEnabled : false
                    onToggled: (isOn) => page.model.autoHideEnabled = isOn
                }
            }
        }

        GroupBox {
            objectName: "focusDurationCard"
            title: page.label("settings.focus.card.duration", "Duration")
            Layout.fillWidth: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 10

                FocusSettingsSliderRow {
                    objectName: "settings.activities.temporary.focusOn.duration"
                    title: page.label("settings.focus.onDuration.title", "Focus on notice")
                    detail: page.label("settings.focus.onDuration.desc", "How long the automatically hidden notice stays.")
                    rowEnabled: page.model ? page.model.autoHideEnabled && page.model.liveActivityEnabled : false
                    value: page.model ? page.model.onDuration : 3
                    onMoved: (seconds) => page.model.onDuration = seconds
                }
                FocusSettingsSliderRow {
                    objectName: "settings.activities.temporary.focusOff.duration"
                    title: page.label("settings.focus.offDuration.title", "Focus off notice")
                    detail: page.label("settings.focus.offDuration.desc", "How long the off notice stays.")
                    rowEnabled: page.model ? page.model.offNoticeEnabled : false
                    value: page.model ? page.model.offDuration : 3
                    onMoved: (seconds) => page.model.offDuration = seconds
                }
            }
        }

        GroupBox {
            objectName: "focusAppearanceCard"
            title: page.label("settings.focus.card.appearance", "Appearance")
            Layout.fillWidth: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 12

                Label {
                    text: page.label("settings.focus.style.headerTitle", "Style")
                }
                Label {
                    text: page.label("settings.focus.style.headerDesc", "How the compact Focus notice looks.")
                    font.pixelSize: 11
                    opacity: 0.7
                }
                RowLayout {
                    spacing: 12

                    FocusStylePreview {
                        objectName: "focusStyle.standard"
                        option: "standard"
                        caption: page.label("settings.focus.appearanceStyle.standard", "Standard")
                        isSelected: page.model ? page.model.appearanceStyle === "standard" : false
                        showsStroke: page.model ? page.model.showsNotchStroke : true
                        usesDefaultStroke: page.model ? page.model.usesDefaultActivityStroke : false
                        onChosen: page.model.appearanceStyle = "standard"
                    }
                    FocusStylePreview {
                        objectName: "focusStyle.iconsOnly"
                        option: "iconsOnly"
                        caption: page.label("settings.focus.appearanceStyle.iconsOnly", "Icons only")
                        isSelected: page.model ? page.model.appearanceStyle === "iconsOnly" : true
                        showsStroke: page.model ? page.model.showsNotchStroke : true
                        usesDefaultStroke: page.model ? page.model.usesDefaultActivityStroke : false
                        onChosen: page.model.appearanceStyle = "iconsOnly"
                    }
                }
            }
        }

        GroupBox {
            objectName: "focusSourceCard"
            title: page.label("settings.focus.card.source", "Source")
            Layout.fillWidth: true

            ColumnLayout {
                anchors.fill: parent

                Label {
                    objectName: "focusFollowedSource"
                    text: page.model && page.model.followedSource.length > 0
                        ? page.label("settings.focus.source.following", "Follows %1.").arg(page.model.followedSource)
                        : page.label("settings.focus.source.none", "No Do Not Disturb setting of this desktop is followed: Focus counts as off.")
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "focusSystemRecords"
                    visible: page.model ? !page.model.hasSystemFocusRecords : true
                    text: page.label("settings.focus.source.noSystemRecords", "This system keeps no Focus files or Focus log; Full Disk Access does not apply here.")
                    wrapMode: Text.WordWrap
                    opacity: 0.7
                    Layout.fillWidth: true
                }
            }
        }
    }
}
