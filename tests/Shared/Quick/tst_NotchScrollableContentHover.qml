import QtQuick
import QtTest
import LarkspireTest
import Larkspire.Gestures

TestCase {
    name: "NotchScrollableContentHover"
    when: windowShown
    visible: true
    width: 300
    height: 300

    NotchSurfaceModelDouble {
        id: fakeViewModel
        property int writes: 0
        onIsHoveringScrollableContentChanged: writes += 1
    }
    Component {
        id: scrollable
        Item {
            width: 100; height: 100
            NotchScrollableContentHover { viewModel: fakeViewModel }
        }
    }

    function init() {
        mouseMove(parent, 250, 250)
        fakeViewModel.isHoveringScrollableContent = false
        fakeViewModel.writes = 0
    }

    function test_markedWhileThePointerIsOverTheContent() {
        const content = createTemporaryObject(scrollable, this)
        mouseMove(content, 50, 50)
        tryCompare(fakeViewModel, "isHoveringScrollableContent", true)
        mouseMove(content, 60, 60)
        compare(fakeViewModel.writes, 1) // no write while the value stays
        mouseMove(parent, 250, 250)
        tryCompare(fakeViewModel, "isHoveringScrollableContent", false)
    }

    function test_theContentGoingAwayClearsTheMark() {
        const content = createTemporaryObject(scrollable, this)
        mouseMove(content, 50, 50)
        tryCompare(fakeViewModel, "isHoveringScrollableContent", true)
        content.destroy()
        tryCompare(fakeViewModel, "isHoveringScrollableContent", false)
    }
}
