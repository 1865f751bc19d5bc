import QtQuick
import QtTest
import Larkspire.UIKit

TestCase {
    name: "AnimateImage"
    when: windowShown
    visible: true
    width: 200
    height: 200

    Component { id: imageComponent; AnimateImage { width: 64; height: 64 } }

    readonly property string documents: Qt.resolvedUrl("Documents/")

    function test_unreadableDocumentsShowNothingAndAreLoggedOnce_data() {
        return [
            { tag: "missing", name: "no-such-animation" },
            { tag: "malformed", name: "malformed" },
        ]
    }
    function test_unreadableDocumentsShowNothingAndAreLoggedOnce(data) {
        ignoreWarning(new RegExp("AnimateImage: animation document " + data.name))
        const first = createTemporaryObject(imageComponent, this, { name: data.name, directory: documents })
        tryVerify(function () { return !first.isShowing && !first.isPlaying }, 2000)
        // A second view of the same document logs nothing more (an extra warning would fail the test).
        const second = createTemporaryObject(imageComponent, this, { name: data.name, directory: documents })
        wait(0)
        verify(!second.isShowing)
        second.refresh()
        verify(!second.isPlaying)
    }

    function test_aShownViewKeepsItsDocumentAndLoopMode() {
        ignoreWarning(new RegExp("AnimateImage: animation document kept"))
        const image = createTemporaryObject(imageComponent, this,
            { name: "kept", directory: documents, loopMode: "loop" })
        const shown = image.documentSource
        verify(shown.toString().endsWith("kept.json"))
        image.name = "other"
        image.loopMode = "playOnce"
        compare(image.documentSource, shown)
        compare(image.createdLoopMode, "loop")
    }

    function showing(props) {
        const image = createTemporaryObject(imageComponent, this, Object.assign({ directory: documents, name: "pulse" }, props))
        tryVerify(function () { return image.isShowing && image.isPlaying }, 2000)
        return image
    }

    function test_aFirstRunStopsAtItsFrameAndOnlyALoopResumes_data() {
        return [
            { tag: "play once", loopMode: "playOnce", resumes: false },
            { tag: "auto-reverse", loopMode: "autoReverse", resumes: true },
        ]
    }
    function test_aFirstRunStopsAtItsFrameAndOnlyALoopResumes(data) {
        const image = showing({ loopMode: data.loopMode, playOnceUntilFrame: 6 })
        tryVerify(function () { return image.firstRunDone && !image.isPlaying }, 2000)
        // A later change of an input is the next update.
        image.repeatCount = 2
        compare(image.isPlaying, data.resumes)
    }

    function test_theBackgroundBehaviourActsOnARunningLoop_data() {
        return [
            { tag: "stop", behaviour: "stop", inBackground: false, inForeground: false },
            { tag: "pause", behaviour: "pause", inBackground: false, inForeground: false },
            { tag: "pause and restore", behaviour: "pauseAndRestore", inBackground: false, inForeground: true },
            { tag: "force finish", behaviour: "forceFinish", inBackground: false, inForeground: false },
            { tag: "continue playing", behaviour: "continuePlaying", inBackground: true, inForeground: true },
        ]
    }
    function test_theBackgroundBehaviourActsOnARunningLoop(data) {
        const image = showing({ loopMode: "loop", backgroundBehavior: data.behaviour })
        image.isInBackground = true
        compare(image.isPlaying, data.inBackground)
        image.isInBackground = false
        compare(image.isPlaying, data.inForeground)
        // Whatever stopped it, the next update resumes the loop.
        image.name = "other"
        verify(image.isPlaying)
    }
}
