pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The frame of a notification source's page: the activity card with the
// source's rows, then the duration card with its display time (3 to 8 whole
// seconds, halves away from zero), inert and half transparent while the
// source is off.
SettingsPageScrollView {
    id: page

    // The activity card's rows.
    property alias activityRows: activityCard.rows
    property bool isSourceEnabled
    property real duration
    property string durationKey
    property string durationIdentifier

    signal durationEdited(int seconds)

    objectName: "settings.notifications.sourcePage"

    SettingsCard {
        id: activityCard

        title: "settings.notifications.card.activity"
        rowSpacing: 10
        padding: 6
    }
    SettingsCard {
        title: "settings.notifications.card.duration"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: page.durationIdentifier
            Layout.fillWidth: true
            enabled: page.isSourceEnabled
            opacity: enabled ? 1 : 0.5
            title: page.durationKey + ".title"
            description: page.durationKey + ".desc"
            from: 3
            to: 8
            step: 1
            suffix: "s"
            value: page.duration
            onEdited: value => page.durationEdited(Math.sign(value) * Math.round(Math.abs(value)))
        }
    }
}
