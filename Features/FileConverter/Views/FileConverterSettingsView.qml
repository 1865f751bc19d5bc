pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit

// The File Converter page: the converter's activity on or off, where
// converted files go and how they are named, and the quality of image, video
// and audio output. Each row writes its setting at once; a conversion reads
// them when it starts.
SettingsPageScrollView {
    id: page

    // The media-and-files settings store.
    required property var mediaSettings

    objectName: "settings.fileConverter.root"

    SettingsCard {
        title: "settings.fileConverter.activity.sectionTitle"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.drop.fileConverter"
            Layout.fillWidth: true
            title: "settings.fileConverter.activity.title"
            description: "settings.fileConverter.activity.description"
            systemImage: "arrow.trianglehead.2.clockwise.rotate.90"
            gradientColors: ["#3D9BFF", "#007AFF"]
            iconColor: "white"
            iconBadge: true
            stroke: false
            badgeSize: 30
            iconSize: 14
            isOn: page.mediaSettings.isFileConverterLiveActivityEnabled
            onEdited: isOn => page.mediaSettings.isFileConverterLiveActivityEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.fileConverter.files.sectionTitle"
        rowSpacing: 10
        padding: 6

        SettingsMenuRow {
            objectName: "settings.activities.live.drop.fileConverter.outputLocation"
            Layout.fillWidth: true
            title: "settings.fileConverter.outputLocation.title"
            description: "settings.fileConverter.outputLocation.description"
            options: ["sameFolder", "downloads", "askEveryTime"]
            optionTitle: option => "settings.fileConverter.outputLocation." + option
            selection: page.mediaSettings.fileConverterOutputLocation
            onEdited: option => page.mediaSettings.fileConverterOutputLocation = option
        }
        SettingsRowDivider { leadingInset: 0; opacity: 0.6 }
        SettingsMenuRow {
            objectName: "settings.activities.live.drop.fileConverter.existingFiles"
            Layout.fillWidth: true
            title: "settings.fileConverter.existingFiles.title"
            description: "settings.fileConverter.existingFiles.description"
            options: ["createUniqueName", "replace", "ask"]
            optionTitle: option => "settings.fileConverter.existingFileBehavior." + option
            selection: page.mediaSettings.fileConverterExistingFileBehavior
            onEdited: option => page.mediaSettings.fileConverterExistingFileBehavior = option
        }
        SettingsRowDivider { leadingInset: 0; opacity: 0.6 }
        // The text is stored at every keystroke; an empty field shows the placeholder, as written.
        RowLayout {
            id: suffixRow
            objectName: "settings.activities.live.drop.fileConverter.filenameSuffix"
            Layout.fillWidth: true
            spacing: 12
            Accessible.role: Accessible.EditableText
            Accessible.name: suffixTexts.titleText

            SettingsRowTexts {
                id: suffixTexts
                Layout.fillWidth: true
                title: "settings.fileConverter.filenameSuffix.title"
                description: "settings.fileConverter.filenameSuffix.description"
            }
            Item { Layout.minimumWidth: 12; implicitWidth: 12 }
            TextField {
                objectName: "suffixField"
                Layout.preferredWidth: 132
                placeholderText: "-converted"
                text: page.mediaSettings.fileConverterFilenameSuffix
                Accessible.name: suffixTexts.titleText
                onTextEdited: page.mediaSettings.fileConverterFilenameSuffix = text
            }
        }
    }

    SettingsCard {
        title: "settings.fileConverter.quality.sectionTitle"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: "settings.activities.live.drop.fileConverter.imageQuality"
            Layout.fillWidth: true
            title: "settings.fileConverter.imageQuality.title"
            description: "settings.fileConverter.imageQuality.description"
            from: 10
            to: 100
            step: 1
            fractionLength: 0
            suffix: "%"
            value: page.mediaSettings.fileConverterImageQuality * 100
            onEdited: value => page.mediaSettings.fileConverterImageQuality = value / 100
        }
        SettingsRowDivider { leadingInset: 0; opacity: 0.6 }
        SettingsMenuRow {
            objectName: "settings.activities.live.drop.fileConverter.videoQuality"
            Layout.fillWidth: true
            title: "settings.fileConverter.videoQuality.title"
            description: "settings.fileConverter.videoQuality.description"
            options: ["passthrough", "high", "medium", "small"]
            optionTitle: option => "settings.fileConverter.videoQuality." + option
            selection: page.mediaSettings.fileConverterVideoQuality
            onEdited: option => page.mediaSettings.fileConverterVideoQuality = option
        }
        SettingsRowDivider { leadingInset: 0; opacity: 0.6 }
        SettingsMenuRow {
            objectName: "settings.activities.live.drop.fileConverter.audioQuality"
            Layout.fillWidth: true
            title: "settings.fileConverter.audioQuality.title"
            description: "settings.fileConverter.audioQuality.description"
            options: ["source", "high", "medium", "small"]
            // Only the source quality has a word of its own; the others read as the video's.
            optionTitle: option => option === "source" ? "settings.fileConverter.audioQuality.source"
                : "settings.fileConverter.videoQuality." + option
            selection: page.mediaSettings.fileConverterAudioQuality
            onEdited: option => page.mediaSettings.fileConverterAudioQuality = option
        }
    }
}
