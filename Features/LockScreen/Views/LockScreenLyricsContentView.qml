pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.LockScreen

// The lyrics beside the media panel's player: for synced lyrics a window of
// nine rows around the line being sung, gliding on to the next line; plain
// lyrics as a list whose middle line is drawn as the active one; a shimmering
// skeleton while they load; one message when there are none. A tap on a synced
// line seeks to it. The top and bottom sixth fade out.
Item {
    id: lyrics

    // "idle", "loading", "loaded", "notFound" or "failed".
    property string lyricsState: "idle"
    // {id, startTime (or null), text} objects, in the track's order.
    property var lines: []
    property bool isSynced: true
    property int activeIndex: 0

    signal seek(real time)

    readonly property var rows: lyricsState === "loaded" && isSynced ? LockScreenLyricsLayout.visibleRows(lines, activeIndex) : []

    clip: true

    component LyricLine: Text {
        id: line

        required property int distance
        property bool canTap: false

        signal tapped()

        width: lyrics.width
        text: ""
        textFormat: Text.PlainText
        font.pixelSize: distance === 0 ? 38 : 30
        font.bold: true
        color: Qt.rgba(1, 1, 1, LockScreenLyricsLayout.lineOpacity(distance))
        scale: LockScreenLyricsLayout.lineScale(distance)
        transformOrigin: Item.Left
        leftPadding: distance === 0 ? 0 : 10
        z: 10 - Math.min(Math.abs(distance), 4)
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(font.pixelSize * 0.75)

        Behavior on scale {
            enabled: !MotionPreferences.reduceMotion
            SpringAnimation { spring: 4; damping: 0.88 }
        }
        MouseArea {
            anchors.fill: parent
            enabled: line.canTap
            cursorShape: line.canTap ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: line.tapped()
        }
    }

    // The synced window's rows by line id: advancing a line fades the top row
    // out and a new bottom row in, while the others glide up one place.
    onRowsChanged: syncedRows.follow(rows.map(row => ({
        rowID: row.id, distance: row.distance, lineText: row.text,
        hasStart: row.startTime !== null, startTime: row.startTime === null ? 0 : row.startTime
    })))

    KeyedListModel {
        id: syncedRows
    }

    // The top and bottom 16 % fade out.
    ScrollFadeMask {
        anchors.fill: parent
        cornerRadius: 0
        horizontalFade: 0
        verticalFade: 0.16

        ListView {
            id: syncedList

            readonly property var glide: AnimationCurves.spring(0.4, 0.88)

            objectName: "lockScreenSyncedLyrics"
            visible: lyrics.rows.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: contentHeight
            interactive: false
            spacing: 20
            model: syncedRows

            add: Transition {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: syncedList.glide.duration; easing: syncedList.glide.easing }
            }
            remove: Transition {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { property: "opacity"; to: 0; duration: syncedList.glide.duration; easing: syncedList.glide.easing }
            }
            displaced: Transition {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { property: "y"; duration: syncedList.glide.duration; easing: syncedList.glide.easing }
            }

            delegate: LyricLine {
                required property int rowID
                required property string lineText
                required property bool hasStart
                required property real startTime
                objectName: "lyricRow" + rowID
                text: lineText
                canTap: hasStart
                onTapped: lyrics.seek(startTime)
            }
        }

        Flickable {
            objectName: "lockScreenPlainLyrics"
            visible: lyrics.lyricsState === "loaded" && !lyrics.isSynced
            anchors.fill: parent
            contentHeight: plainColumn.height + 16
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: plainColumn
                y: 8
                width: parent.width
                spacing: 16
                Repeater {
                    model: lyrics.isSynced ? [] : lyrics.lines
                    delegate: LyricLine {
                        required property var modelData
                        required property int index
                        distance: index - Math.floor(lyrics.lines.length / 2)
                        text: modelData.text
                    }
                }
            }
        }

        Text {
            objectName: "lockScreenLyricsMessage"
            visible: lyrics.lyricsState === "notFound" || lyrics.lyricsState === "failed"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: lyrics.lyricsState === "failed" ? "The lyrics didn't load" : "The lyrics were not found"
            textFormat: Text.PlainText
            font.pixelSize: 38
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.38)
            wrapMode: Text.Wrap
        }

        Column {
            id: skeleton
            objectName: "lockScreenLyricsLoading"

            // Where the bright band crosses the bars, from −0.5 to 1.5 of the width.
            property real shimmerPhase: MotionPreferences.reduceMotion ? 0.5 : -0.5

            visible: lyrics.lyricsState === "loading"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 22

            Repeater {
                model: [[0.65, 24, 8, 0.15], [0.85, 24, 8, 0.15], [0.95, 36, 12, 0.35], [0.75, 24, 8, 0.15],
                    [0.55, 24, 8, 0.15]]
                delegate: Rectangle {
                    required property var modelData
                    width: skeleton.width * modelData[0]
                    height: modelData[1]
                    radius: modelData[2]
                    // The band: brighter where it passes, 30 % elsewhere.
                    readonly property real band: Math.max(0, 1 - Math.abs((x + width / 2) / skeleton.width - skeleton.shimmerPhase) * 2)
                    color: Qt.rgba(1, 1, 1, modelData[3] * (0.3 + 0.7 * band))
                }
            }

            NumberAnimation on shimmerPhase {
                running: skeleton.visible && !MotionPreferences.reduceMotion
                from: -0.5
                to: 1.5
                duration: 1500
                loops: Animation.Infinite
            }
        }
    }
}
