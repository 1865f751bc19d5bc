import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The artwork tile: the artwork stretched to the tile (from a copy made once
// per artwork at the tile's pixel size), or a placeholder note; it dims and
// shrinks while paused and, with `usesFlipAnimation`, turns about its vertical
// axis by `flipAngle` so a track change shows as the card flipping over (the
// back face is mirrored back so the artwork never reads reversed). A change of
// the angle turns the tile in 0.45 s, easing in and out; the mirroring runs
// under the same curve, through zero while the tile is edge-on.
Item {
    id: tile

    // The decoded artwork (a QImage); none draws the placeholder.
    property var image
    property real cornerRadius: 10
    property bool usesFlipAnimation: false
    property real flipAngle: 0
    // Dimming: only with a snapshot that is not playing.
    property bool hasSnapshot: false
    property bool isPlaying: false
    // The floating player's placeholder: a light wash fading downwards under a
    // larger note, where the notch's is a flat grey tile.
    property bool washedPlaceholder: false

    readonly property bool isPaused: hasSnapshot && !isPlaying
    readonly property real shownAngle: usesFlipAnimation ? flipAngle : 0
    readonly property real mirror: {
        const c = Math.cos(shownAngle * Math.PI / 180)
        if (c > 0.001)
            return 1
        if (c < -0.001)
            return -1
        return shownAngle % 360 >= 0 ? -1 : 1
    }
    readonly property var dimCurve: AnimationCurves.easeInOut(0.18)
    readonly property var turnCurve: AnimationCurves.easeInOut(0.45)
    // What is drawn: the angle and the mirroring on their way to shownAngle and mirror.
    property real turnAngle: shownAngle
    property real turnMirror: mirror

    Behavior on turnAngle {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: tile.turnCurve.duration; easing: tile.turnCurve.easing }
    }
    Behavior on turnMirror {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: tile.turnCurve.duration; easing: tile.turnCurve.easing }
    }

    opacity: isPaused ? 0.3 : 1
    scale: isPaused ? 0.84 : 1

    Behavior on opacity {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: tile.dimCurve.duration; easing: tile.dimCurve.easing }
    }
    Behavior on scale {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: tile.dimCurve.duration; easing: tile.dimCurve.easing }
    }

    Item {
        id: face

        objectName: "artworkFace"
        anchors.fill: parent
        transform: [
            Rotation {
                origin.x: face.width / 2
                origin.y: face.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: tile.turnAngle
            },
            Scale {
                origin.x: face.width / 2
                xScale: tile.turnMirror
            }
        ]

        Rectangle {
            objectName: "artworkPlaceholder"
            anchors.fill: parent
            radius: tile.cornerRadius
            color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
            gradient: tile.washedPlaceholder ? wash : null
            visible: !artwork.hasImage

            Gradient {
                id: wash
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.18) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.06) }
            }
            SymbolImage {
                objectName: "artworkPlaceholderNote"
                anchors.centerIn: parent
                symbolName: "music.note"
                pointSize: tile.washedPlaceholder ? 18 : 14
                semibold: tile.washedPlaceholder
                bold: !tile.washedPlaceholder
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
        NowPlayingArtworkItem {
            id: artwork

            objectName: "artworkImage"
            anchors.fill: parent
            image: tile.image
            cornerRadius: tile.cornerRadius
            stretches: true
            visible: hasImage
        }
    }
}
