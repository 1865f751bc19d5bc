pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Timer

// The Timer sub-page: the Clock timer in the notch on or off (off and
// disabled where there is no Clock timer to follow), whether the
// local timer's end plays a sound, and which one; choosing a sound or the
// play button plays it once. The sound menu is off while the sound is.
SettingsPageScrollView {
    id: page

    // The media, file and timer settings store.
    required property var settings
    required property TimerSettingsModel sounds

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "settings.timer.root"

    SettingsCard {
        title: "settings.timer.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.timer"
            Layout.fillWidth: true
            title: "settings.timer.activity.title"
            description: "settings.timer.activity.desc"
            systemImage: "timer"
            color: "#FF9500"
            // Off and still where nothing can be followed; the stored choice is kept.
            enabled: page.sounds.isClockTimerAvailable
            opacity: enabled ? 1 : 0.5
            isOn: page.sounds.isClockTimerAvailable && page.settings.isTimerLiveActivityEnabled
            onEdited: isOn => page.settings.isTimerLiveActivityEnabled = isOn
        }
    }
    SettingsCard {
        title: "settings.timer.card.sound"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.timer.soundEnabled"
            Layout.fillWidth: true
            title: "settings.timer.sound.title"
            description: "settings.timer.sound.desc"
            systemImage: "speaker.wave.2.fill"
            color: "#FF3B30"
            isOn: page.settings.isTimerSoundEnabled
            onEdited: isOn => page.settings.isTimerSoundEnabled = isOn
        }
        SettingsRowDivider { opacity: 0.6 }
        SettingsMenuRow {
            objectName: "settings.activities.timer.soundType"
            Layout.fillWidth: true
            enabled: page.settings.isTimerSoundEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.timer.soundType.title"
            description: "settings.timer.soundType.desc"
            options: page.sounds.sounds
            optionTitle: option => page.sounds.soundTitle(option)
            selection: page.settings.timerSound
            onEdited: option => page.sounds.choose(option)

            Button {
                objectName: "settings.activities.timer.soundType.preview"
                Accessible.name: page.text("Play")
                contentItem: SymbolImage {
                    symbolName: "play.fill"
                    pointSize: 12
                    color: SettingsTheme.primaryText
                }
                onClicked: page.sounds.preview()
            }
        }
    }
}
