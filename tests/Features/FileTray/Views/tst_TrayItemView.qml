import QtQuick
import QtTest
import Larkspire.Features.FileTray

TestCase {
    id: testCase
    name: "TrayItemView"
    when: windowShown
    visible: true
    width: 200
    height: 120

    Component {
        id: tileComponent
        TrayExpandedItemView {
            index: 0
            url: "file:///tmp/" + displayName
            toolTip: "/tmp/" + displayName
            thumbnailSource: ""
            iconSource: ""
            fileExists: true
            isSelected: false
            canKeepCopy: false
        }
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // A name shows whole where its two lines hold it; a longer one loses its
    // middle, marked, and keeps its end, so the tile never shows a part of a
    // name as though it were all of it.
    function test_aNameShowsWholeOrMarkedWhereItLosesItsMiddle_data() {
        return [
            {tag: "short", name: "a.png", whole: true},
            {tag: "two lines", name: "notes for the meeting.txt", whole: true},
            {tag: "longer than two lines", name: "photo-of-the-red-square-taken-at-noon.png", whole: false},
            {tag: "one long word", name: "report2026finalversionforthewholeboardreviewed.pdf", whole: false},
            {tag: "short, beside the keep-a-copy badge", name: "a.png", whole: true, keeps: true},
            {tag: "longer than a line, beside the badge", name: "notes for the meeting.txt", whole: false, keeps: true},
        ]
    }
    function test_aNameShowsWholeOrMarkedWhereItLosesItsMiddle(data) {
        const tile = createTemporaryObject(tileComponent, testCase, {displayName: data.name,
                                                                     canKeepCopy: data.keeps === true})
        const name = findChild(tile, "trayItemName")
        waitForRendering(tile)
        verify(!name.truncated, "shown as laid out: " + name.text)
        verify(name.lineCount <= 2, name.text + " in " + name.lineCount + " lines")
        if (data.keeps) {
            // Its letters end above the badge in the corner.
            const badge = findChild(tile, "trayItemKeepCopy")
            verify(badge.visible)
            compare(name.lineCount, 1)
            const spare = name.height - name.contentHeight
            const above = name.verticalAlignment === Text.AlignVCenter ? spare / 2
                        : name.verticalAlignment === Text.AlignBottom ? spare : 0
            const lettersBottom = name.mapToItem(tile, 0, 0).y + above + name.contentHeight
            verify(lettersBottom <= badge.mapToItem(tile, 0, 0).y + 0.5,
                   "the name ends at " + lettersBottom + ", the badge starts at " + badge.mapToItem(tile, 0, 0).y)
        }
        if (data.whole) {
            compare(name.text, data.name)
        } else {
            verify(name.text.indexOf("\u2026") > 0, "marked where it is shortened: " + name.text)
            const end = data.name.slice(-6)
            verify(name.text.endsWith(end), "keeps its end: " + name.text)
            verify(name.text.startsWith(data.name.slice(0, 4)), "and its start: " + name.text)
        }
    }
}
