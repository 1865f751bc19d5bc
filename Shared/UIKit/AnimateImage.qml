import QtQuick
import Qt.labs.lottieqt
import "AnimationWarnings.js" as AnimationWarnings

// Plays one vector animation document of the app's resources, scaled to fit
// the frame the caller gives it, on a transparent background.
//   loopMode: "playOnce", "loop", "autoReverse", "repeat" or "repeatBackwards"
//   (the last two `repeatCount` times); `playOnceUntilFrame` >= 0 makes the
//   first run play once from frame 0 to that frame and stop there.
// A document that is missing or cannot be read shows nothing and is logged once.
Item {
    id: image

    property string name
    property string loopMode: "playOnce"
    property real repeatCount: 1
    property real playOnceUntilFrame: -1
    property string directory: "qrc:/Shared/UIKit/Animations/"

    readonly property bool isShowing: player.status === LottieAnimation.Ready
    property bool isPlaying: false
    property bool firstRunDone: false

    function startPlayback() {
        if (player.status !== LottieAnimation.Ready) {
            return
        }
        if (playOnceUntilFrame >= 0 && !firstRunDone) {
            player.loops = 1
            player.direction = LottieAnimation.Forward
            player.endFrame = playOnceUntilFrame
            player.gotoAndPlay(0)
        } else {
            player.endFrame = -1
            player.direction = loopMode === "repeatBackwards" ? LottieAnimation.Reverse : LottieAnimation.Forward
            player.loops = loopMode === "loop" ? LottieAnimation.Infinite
                : (loopMode === "repeat" || loopMode === "repeatBackwards") ? Math.max(1, Math.round(repeatCount))
                : 1
            player.start()
        }
        isPlaying = true
    }

    // A looping animation that stopped resumes; a play-once one stays on its last frame.
    function refresh() {
        if (loopMode !== "playOnce" && !isPlaying) {
            startPlayback()
        }
    }

    LottieAnimation {
        id: player
        anchors.fill: parent
        visible: image.isShowing
        autoPlay: false
        source: image.name.length > 0 ? image.directory + image.name + ".json" : ""
        onStatusChanged: {
            if (status === LottieAnimation.Ready) {
                Qt.callLater(image.startPlayback)
            } else if (status === LottieAnimation.Error) {
                AnimationWarnings.reportOnce(image.name, "missing or malformed")
            }
        }
        onFinished: {
            image.isPlaying = false
            const wasFirstRun = image.playOnceUntilFrame >= 0 && !image.firstRunDone
            image.firstRunDone = true
            if (wasFirstRun) {
                return
            }
            if (image.loopMode === "autoReverse") {
                direction = direction === LottieAnimation.Forward ? LottieAnimation.Reverse : LottieAnimation.Forward
                start()
                image.isPlaying = true
            }
        }
    }
}
