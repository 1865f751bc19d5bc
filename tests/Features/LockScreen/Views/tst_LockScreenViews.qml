import QtQuick
import QtTest
import Larkspire.UIKit
import Larkspire.Features.LockScreen
import LarkspireTest

TestCase {
    id: testCase
    name: "LockScreenViews"
    when: windowShown
    visible: true
    width: 700
    height: 400

    LockScreenManagerFixture {
        id: fixture
    }
    Component {
        id: glyphView
        Item {
            id: host
            property alias view: inner
            property bool pill: false
            property real scale: 1
            width: 245
            height: 38
            NotchEnvironment.isDynamicIsland: pill
            NotchEnvironment.notchScale: scale
            LockScreenNotchView {
                id: inner
                anchors.fill: parent
                model: fixture.manager
            }
        }
    }
    Component {
        id: widgetPreview
        LockScreenWidgetAppearancePickerPreview { }
    }
    Component {
        id: surface
        LockScreenWidgetSurface {
            width: 200
            height: 120
        }
    }

    Component {
        id: lyricsView
        LockScreenLyricsContentView {
            width: 520
            height: 520
        }
    }
    Component {
        id: clockView
        LockScreenClockView { }
    }

    function syncedLines(starts) {
        return starts.map((start, index) => ({id: index, startTime: start, text: "Line " + index}))
    }

    function init() {
        fixture.setFlags(false, false)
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

    function test_glyphPaddingsFollowTheFormAndTheScale_data() {
        return [
            {tag: "notch", pill: false, scale: 1, glyph: 16, leading: 14, trailing: 14},
            {tag: "notch at half scale", pill: false, scale: 0.5, glyph: 16, leading: 7, trailing: 7},
            {tag: "pill", pill: true, scale: 1, glyph: 14, leading: 6, trailing: 8},
        ]
    }
    function test_glyphPaddingsFollowTheFormAndTheScale(data) {
        const host = createTemporaryObject(glyphView, testCase, {pill: data.pill, scale: data.scale})
        const glyph = findChild(host, "lockScreenGlyph")
        verify(glyph)
        compare(glyph.pointSize, data.glyph)
        const row = glyph.parent
        compare(row.anchors.leftMargin, data.leading)
        compare(row.anchors.rightMargin, data.trailing)
    }

    function test_theGlyphAndTheWordFollowTheLockFlags_data() {
        return [
            {tag: "locked", locked: true, preparing: false, symbol: "lock.fill", word: "Locked"},
            {tag: "preparing", locked: false, preparing: true, symbol: "lock.fill", word: "Locked"},
            {tag: "unlocked", locked: false, preparing: false, symbol: "lock.open.fill", word: "Unlocked"},
        ]
    }
    function test_theGlyphAndTheWordFollowTheLockFlags(data) {
        const host = createTemporaryObject(glyphView, testCase)
        host.view.style = "enlarged"
        fixture.setFlags(data.locked, data.preparing)
        compare(findChild(host, "lockScreenGlyph").symbolName, data.symbol)
        const word = findChild(host, "lockScreenWord")
        verify(word.visible)
        compare(word.text, data.word)
        // The compact style shows the glyph alone.
        host.view.style = "compact"
        verify(!word.visible)
    }

    function test_thePreviewTakesItsScaledSize() {
        const preview = createTemporaryObject(widgetPreview, testCase)
        fuzzyCompare(preview.width, 129.2, 0.001)
        fuzzyCompare(preview.height, 77.52, 0.001)
        compare(findChild(preview, "previewEqualizer").children.length, 6)
        const progress = findChild(preview, "previewProgress")
        fuzzyCompare(progress.width / progress.parent.width, 81 / 214, 0.001)
    }

    function test_theVeilFollowsTheBrightness_data() {
        return [
            {tag: "neutral", brightness: 1.0, color: "white", opacity: 0},
            {tag: "0.9", brightness: 0.9, color: "black", opacity: 0.055},
            {tag: "0.5 as 0.75", brightness: 0.5, color: "black", opacity: 0.1375},
            {tag: "1.1", brightness: 1.1, color: "white", opacity: 0.042},
            {tag: "2.0 as 1.25", brightness: 2.0, color: "white", opacity: 0.105},
        ]
    }
    function test_theVeilFollowsTheBrightness(data) {
        const plate = createTemporaryObject(surface, testCase, {brightness: data.brightness})
        const veil = findChild(plate, "widgetSurfaceVeil")
        fuzzyCompare(veil.opacity, data.opacity, 0.0001)
        verify(Qt.colorEqual(veil.color, data.color))
    }

    function test_theGlassVariantPicksTheGlassStyle() {
        const plate = createTemporaryObject(surface, testCase, {style: "liquidGlass", liquidGlassVariant: 9})
        const glass = findChild(plate, "widgetSurfaceGlass")
        verify(glass.visible)
        compare(glass.style, "clear")
        plate.liquidGlassVariant = 10
        compare(glass.style, "regular")
        verify(!findChild(plate, "widgetSurfaceTint").visible)
        plate.tintStyle = "accent"
        verify(findChild(plate, "widgetSurfaceTint").visible)
    }

    function test_theActiveLineLeadsTheMusicBy018Seconds_data() {
        return [
            {tag: "just before the second line", starts: [0, 5, 10], elapsed: 4.9, index: 1},
            {tag: "too early for it", starts: [0, 5, 10], elapsed: 4.7, index: 0},
            {tag: "the last line", starts: [0, 5, 10], elapsed: 10, index: 2},
            {tag: "before the first line", starts: [3, 8], elapsed: 2.81, index: 0},
        ]
    }
    function test_theActiveLineLeadsTheMusicBy018Seconds(data) {
        compare(LockScreenLyricsLayout.activeIndexOf(syncedLines(data.starts), true, data.elapsed), data.index)
    }

    function test_theSyncedWindowHasNineRowsWithFillersBeyondTheSong() {
        const view = createTemporaryObject(lyricsView, testCase,
            {lyricsState: "loaded", lines: syncedLines([0, 5, 10]), activeIndex: 0})
        compare(view.rows.length, 9)
        compare(view.rows.map(row => row.id), [-4, -3, -2, -1, 0, 1, 2, 3, 4])
        compare(view.rows[0].text, " ")
        verify(view.rows[0].startTime === null)
        view.activeIndex = 2
        const active = findChild(view, "lyricRow2")
        compare(active.font.pixelSize, 38)
        fuzzyCompare(active.color.a, 0.98, 0.01)
        compare(active.leftPadding, 0)
        const filler = findChild(view, "lyricRow-1")
        compare(filler.distance, -3)
        fuzzyCompare(filler.color.a, 0.24, 0.01)
        fuzzyCompare(LockScreenLyricsLayout.lineScale(-3), 0.865, 0.0001)
        compare(filler.leftPadding, 10)
        verify(!filler.canTap)
        fuzzyCompare(LockScreenLyricsLayout.lineOpacity(7), 0.17, 0.0001)
        fuzzyCompare(LockScreenLyricsLayout.lineScale(7), 0.82, 0.0001)
    }

    function test_aTapOnASyncedLineSeeksToIt() {
        const view = createTemporaryObject(lyricsView, testCase,
            {lyricsState: "loaded", lines: syncedLines([0, 5, 10]), activeIndex: 1})
        const seeks = createTemporaryObject(signalSpyComponent, testCase, {target: view, signalName: "seek"})
        mouseClick(findChild(view, "lyricRow2"))
        compare(seeks.count, 1)
        compare(seeks.signalArguments[0][0], 10)
    }

    function test_theOtherStatesShowTheirOwnContent_data() {
        return [
            {tag: "not found", lyricsState: "notFound", shown: "lockScreenLyricsMessage", text: "The lyrics were not found"},
            {tag: "failed", lyricsState: "failed", shown: "lockScreenLyricsMessage", text: "The lyrics didn't load"},
            {tag: "loading", lyricsState: "loading", shown: "lockScreenLyricsLoading"},
        ]
    }
    function test_theOtherStatesShowTheirOwnContent(data) {
        const view = createTemporaryObject(lyricsView, testCase, {lyricsState: data.lyricsState})
        const shown = findChild(view, data.shown)
        verify(shown.visible)
        if (data.text)
            compare(shown.text, data.text)
        verify(!findChild(view, "lockScreenSyncedLyrics").visible)
    }

    function test_theClockShowsTheTwentyFourHourTimeAndTheLocalesShortDate_data() {
        return [
            {tag: "midnight", date: new Date(2026, 11, 14, 0, 0), time: "00:00", locale: "en_GB", text: "Mon 14 Dec"},
            {tag: "evening", date: new Date(2026, 11, 14, 21, 5), time: "21:05", locale: "fr_FR", text: "Lun. 14 déc."},
        ]
    }
    function test_theClockShowsTheTwentyFourHourTimeAndTheLocalesShortDate(data) {
        compare(LockScreenClockText.timeText(data.date), data.time)
        compare(LockScreenClockText.dateTextIn(data.date, data.locale), data.text)
        const clock = createTemporaryObject(clockView, testCase, {date: data.date})
        compare(findChild(clock, "lockScreenClockTime").text, data.time)
        compare(findChild(clock, "lockScreenClockDate").text, LockScreenClockText.dateText(data.date))
    }

    Component {
        id: signalSpyComponent
        SignalSpy { }
    }
}
