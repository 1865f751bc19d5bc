import QtQuick
import QtTest
import Larkspire.UIKit

TestCase {
    name: "MarqueeText"
    when: windowShown
    visible: true
    width: 400
    height: 100

    Component { id: marqueeComponent; MarqueeText { font.pixelSize: 13 } }

    function make(props) {
        return createTemporaryObject(marqueeComponent, this, props)
    }

    function test_textThatFitsStandsStillWhereAligned_data() {
        return [
            { tag: "leading", alignment: Text.AlignLeft },
            { tag: "center", alignment: Text.AlignHCenter },
            { tag: "trailing", alignment: Text.AlignRight },
        ]
    }
    function test_textThatFitsStandsStillWhereAligned(data) {
        const marquee = make({ text: "Hi", frameWidth: 200, shortTextAlignment: data.alignment })
        verify(!marquee.needsScrolling)
        verify(!marquee.isScrolling)
        const room = 200 - marquee.textWidth
        const expected = data.alignment === Text.AlignHCenter ? room / 2 : data.alignment === Text.AlignRight ? room : 0
        compare(marquee.textOffset, expected)
    }

    function test_exactlyAsWideDoesNotScroll() {
        const probe = make({ text: "Exactly this wide", frameWidth: 1000 })
        const marquee = make({ text: "Exactly this wide", frameWidth: probe.textWidth })
        verify(!marquee.needsScrolling)
    }

    function test_overflowingTextScrollsUnlessMotionIsReduced() {
        const moving = make({ text: "A title much too long for the room it is given", frameWidth: 60 })
        verify(moving.needsScrolling)
        verify(moving.isScrolling)
        compare(moving.textOffset, 0) // the first pause keeps it at its start
        const still = make({ text: "A title much too long for the room it is given", frameWidth: 60, reduceMotion: true })
        verify(still.needsScrolling)
        verify(!still.isScrolling)
        compare(still.textOffset, 0)
    }

    function test_newTextStopsAndDecidesAgain() {
        const marquee = make({ text: "A title much too long for the room it is given", frameWidth: 60 })
        verify(marquee.isScrolling)
        marquee.text = "Short"
        verify(!marquee.isScrolling)
        compare(marquee.offset, 0)
    }

    function test_emptyTextNeverMoves() {
        const marquee = make({ text: "", frameWidth: 60 })
        verify(!marquee.needsScrolling)
        verify(!marquee.isScrolling)
    }

    function test_enormousTextIsCutAndStillScrolls() {
        const marquee = make({ text: "x".repeat(1000000), frameWidth: 80 })
        compare(marquee.shownText.length, marquee.maximumCharacters)
        verify(marquee.isScrolling)
    }

    function test_leadingFadeFollowsTheOffset() {
        const marquee = make({ text: "A title much too long for the room it is given", frameWidth: 60, reduceMotion: true })
        marquee.offset = -4
        compare(marquee.leadingFade, 0.5)
        marquee.offset = -20
        compare(marquee.leadingFade, 0)
    }

    function test_textIsAlwaysPlain() {
        const marquee = make({ text: "<b>bold</b>", frameWidth: 300 })
        const first = marquee.children[1].children[0]
        compare(first.textFormat, Text.PlainText)
        compare(first.text, "<b>bold</b>")
    }
}
