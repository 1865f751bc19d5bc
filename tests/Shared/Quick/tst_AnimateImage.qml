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
}
