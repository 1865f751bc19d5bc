pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings
import Larkspire.Features.LockScreen

// The Lock Screen page: the lock activity and media panel switches, the
// activity's style with the sound switch and the two custom sounds, the widget
// appearance with the panel's position and the plate's brightness, and the
// lyrics and panel background. Every control writes its setting at once. The
// error line of a sound that failed its check is the page's own state: it
// stays until that sound is chosen again or reset.
SettingsPageScrollView {
    id: page

    // The lock-screen settings store (its glass variant is a 64-bit integer, which QML types as none).
    required property var settings
    required property LockScreenSoundChooser soundChooser
    // The application settings as the settings window shows them: the notch's outline.
    required property NotchSettingsModel applicationSettings

    property bool lockSoundSelectionFailed: false
    property bool unlockSoundSelectionFailed: false

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function soundPath(kind) {
        return kind === "lock" ? settings.customLockSoundPath : settings.customUnlockSoundPath
    }
    // Read with the stored path, so that a new path renders at once.
    function hasCustomSound(kind) {
        return soundPath(kind) !== undefined && soundChooser.hasCustomSound(kind)
    }
    function statusText(kind) {
        const builtIn = text("settings.lockScreen.customSound." + kind + ".builtInTitle")
        if (!hasCustomSound(kind)) {
            return builtIn
        }
        const name = soundChooser.customSoundFileName(kind)
        if (soundChooser.isCustomSoundAvailable(kind)) {
            return name
        }
        return text("settings.lockScreen.customSound.unavailableFallback")
            .arg(name).arg(builtIn.toLocaleLowerCase(SettingsText.localeName.replace("_", "-")))
    }
    function statusColor(kind) {
        if (!hasCustomSound(kind)) {
            return SettingsTheme.secondaryText
        }
        return soundChooser.isCustomSoundAvailable(kind) ? SettingsTheme.primaryText : "red"
    }
    function setSelectionFailed(kind, failed) {
        if (kind === "lock") {
            lockSoundSelectionFailed = failed
        } else {
            unlockSoundSelectionFailed = failed
        }
    }

    objectName: "settings.lockScreen.root"

    Connections {
        target: page.soundChooser
        function onSelectionFailed(kind) { page.setSelectionFailed(kind, true) }
        function onSelectionSucceeded(kind) { page.setSelectionFailed(kind, false) }
    }

    // A widget appearance option: the preview in that style with the stored
    // tint, brightness and variant, shrunk a little while not selected.
    component WidgetAppearanceFace: Item {
        id: widgetFace

        required property var option
        required property bool isSelected

        anchors.centerIn: parent
        implicitWidth: widgetPreview.implicitWidth
        implicitHeight: widgetPreview.implicitHeight
        width: implicitWidth
        height: implicitHeight

        LockScreenWidgetAppearancePickerPreview {
            id: widgetPreview
            anchors.centerIn: parent
            scale: widgetFace.isSelected ? 1.0 : 0.97
            style: String(widgetFace.option)
            tintStyle: page.settings.widgetTintStyle
            backgroundBrightness: page.settings.widgetBackgroundBrightness
            liquidGlassVariant: page.settings.liquidGlassVariant
        }
    }

    component SoundRow: SettingsChoiceRow {
        id: soundRow

        required property string kind
        readonly property bool isCustom: page.hasCustomSound(kind)

        objectName: "settings.activities.lockScreen.customSound." + kind
        Layout.fillWidth: true
        title: page.text("settings.lockScreen.customSound." + kind + ".title")
        description: page.text("settings.lockScreen.customSound." + kind + ".desc")
        statusText: page.statusText(kind)
        statusColor: page.statusColor(kind)
        errorText: (kind === "lock" ? page.lockSoundSelectionFailed : page.unlockSoundSelectionFailed)
            ? page.text("settings.lockScreen.customSound.loadError") : ""
        chooseButtonTitle: page.text(isCustom ? "settings.common.change" : "settings.common.choose")
        hasReset: isCustom
        onChosen: page.soundChooser.choose(kind, page.text("settings.lockScreen.customSound." + kind + ".panelTitle"),
            page.text("settings.common.choose"))
        onReset: page.soundChooser.resetToBuiltIn(kind)
    }

    SettingsCard {
        title: "settings.lockScreen.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.lockScreen.liveActivity"
            Layout.fillWidth: true
            title: "settings.lockScreen.activity.title"
            description: "settings.lockScreen.activity.desc"
            systemImage: "lock.fill"
            color: "black"
            stroke: true
            isOn: page.settings.isLockScreenLiveActivityEnabled
            onEdited: isOn => page.settings.isLockScreenLiveActivityEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.lockScreen.mediaPanel"
            Layout.fillWidth: true
            title: "settings.lockScreen.mediaPanel.title"
            description: "settings.lockScreen.mediaPanel.desc"
            systemImage: "play.rectangle.fill"
            color: "#FF2D55"
            isOn: page.settings.isLockScreenMediaPanelEnabled
            onEdited: isOn => page.settings.isLockScreenMediaPanelEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.lockScreen.card.notchAppearance"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            objectName: "settings.activities.lockScreen.style"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["enlarged", "compact"]
            itemHeight: 62
            lightBackgroundImage: Qt.resolvedUrl("Images/backgroundLight.svg")
            darkBackgroundImage: Qt.resolvedUrl("Images/backgroundDark.svg")
            selection: page.settings.lockScreenStyle
            title: option => page.text("settings.lockScreen.style." + option)
            cardFace: LockScreenStylePreview {
                showsStroke: page.applicationSettings.isShowNotchStrokeEnabled
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.lockScreen.card.notchAppearance")
            onSelected: option => {
                page.settings.lockScreenStyle = option
                selection = Qt.binding(() => page.settings.lockScreenStyle)
            }
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsToggleRow {
            objectName: "settings.activities.lockScreen.sound"
            Layout.fillWidth: true
            title: "settings.lockScreen.sound.title"
            description: "settings.lockScreen.sound.desc"
            systemImage: "speaker.wave.2.fill"
            color: "#FF3B30"
            isOn: page.settings.isLockScreenSoundEnabled
            onEdited: isOn => page.settings.isLockScreenSoundEnabled = isOn
        }
        SettingsRowDivider { leadingInset: 0 }
        SoundRow { kind: "lock" }
        SettingsRowDivider { leadingInset: 0 }
        SoundRow { kind: "unlock" }
    }

    SettingsCard {
        title: "settings.lockScreen.card.widgetAppearance"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            objectName: "settings.activities.lockScreen.widgetAppearance"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["ultraThinMaterial", "ultraThickMaterial", "liquidGlass"]
            itemHeight: 128
            lightBackgroundImage: Qt.resolvedUrl("Images/backgroundLight.svg")
            darkBackgroundImage: Qt.resolvedUrl("Images/backgroundDark.svg")
            selection: page.settings.widgetAppearanceStyle
            title: option => page.text("settings.lockScreen.widgetAppearanceStyle."
                + ({ultraThinMaterial: "soft", ultraThickMaterial: "solid", liquidGlass: "liquidGlass"})[option])
            cardFace: WidgetAppearanceFace { }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.lockScreen.card.widgetAppearance")
            onSelected: option => {
                page.settings.widgetAppearanceStyle = option
                selection = Qt.binding(() => page.settings.widgetAppearanceStyle)
            }
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.lockScreen.mediaPanelPosition"
            Layout.fillWidth: true
            title: "settings.lockScreen.mediaPanelPosition.title"
            description: "settings.lockScreen.mediaPanelPosition.desc"
            from: -100
            to: 100
            step: 5
            suffix: "px"
            value: page.settings.mediaPanelVerticalOffset
            onEdited: value => page.settings.mediaPanelVerticalOffset = value
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.lockScreen.widgetBrightness"
            Layout.fillWidth: true
            title: "settings.lockScreen.widgetBrightness.title"
            description: "settings.lockScreen.widgetBrightness.desc"
            from: 75
            to: 125
            step: 5
            suffix: "%"
            value: page.settings.widgetBackgroundBrightness * 100
            onEdited: value => page.settings.widgetBackgroundBrightness = value / 100
        }
    }

    SettingsCard {
        title: "settings.lockScreen.card.artworkAppearance"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.lockScreen.lyrics"
            Layout.fillWidth: true
            title: "settings.lockScreen.lyrics.title"
            description: "settings.lockScreen.lyrics.desc"
            systemImage: "text.quote"
            color: "#AF52DE"
            iconBadge: false
            isOn: page.settings.isLockScreenLyricsEnabled
            onEdited: isOn => page.settings.isLockScreenLyricsEnabled = isOn
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsMenuRow {
            objectName: "settings.activities.lockScreen.mediaPanelBackground"
            Layout.fillWidth: true
            title: "settings.lockScreen.mediaPanelBackground.title"
            description: "settings.lockScreen.mediaPanelBackground.desc"
            options: ["animatedArtwork", "staticArtwork", "black"]
            optionTitle: option => page.text("settings.lockScreen.mediaPanelBackgroundStyle." + option)
            selection: page.settings.mediaPanelBackgroundStyle
            onEdited: option => page.settings.mediaPanelBackgroundStyle = option
        }
    }
}
