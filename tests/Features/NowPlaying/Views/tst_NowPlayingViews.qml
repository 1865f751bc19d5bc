import QtQuick
import QtTest
import Larkspire.Shapes
import Larkspire.UIKit
import Larkspire.Features.NowPlaying
import LarkspireTest

TestCase {
    id: testCase
    name: "NowPlayingViews"
    when: windowShown
    visible: true
    width: 600
    height: 300

    NowPlayingViewModelFixture {
        id: fixture
    }
    Component {
        id: expandedView
        NowPlayingExpandedNotchView {
            width: 390
            height: 198
        }
    }
    Component {
        id: placedExpandedView
        // The expanded view as the notch's form and a home page place it.
        Item {
            id: placed
            required property NowPlayingViewModel viewModel
            required property bool isPill
            required property bool isEmbedded
            property alias view: inner
            height: 198
            NotchEnvironment.isDynamicIsland: isPill
            NowPlayingExpandedNotchView {
                id: inner
                anchors.fill: parent
                viewModel: placed.viewModel
                isEmbedded: placed.isEmbedded
            }
        }
    }
    Component {
        id: compactView
        NowPlayingMinimalNotchView {
            height: 38
        }
    }

    Component {
        id: pillCompactView
        Item {
            id: pill
            required property NowPlayingViewModel viewModel
            property alias view: inner
            width: 260
            height: 38
            NotchEnvironment.isDynamicIsland: true
            NowPlayingMinimalNotchView {
                id: inner
                anchors.fill: parent
                viewModel: pill.viewModel
            }
        }
    }
    Component {
        id: floatingContent
        FloatingPlayerContent {
            width: 292
            height: 428
        }
    }

    Component {
        id: discHost
        Rectangle {
            property alias content: disc
            width: 76
            height: 76
            color: "black"
            FloatingPlayerContent {
                id: disc
                anchors.fill: parent
                viewModel: fixture.viewModel
                form: "disc"
            }
        }
    }
    Component {
        id: changeRecorder
        // When `target`'s `property` changed, and to what, since the recorder was made.
        QtObject {
            property QtObject target
            property string property
            property var times: []
            property var values: []
            readonly property var record: () => {
                times.push(Date.now())
                values.push(target[property])
            }
            Component.onCompleted: target[property + "Changed"].connect(record)
            Component.onDestruction: {
                if (target)
                    target[property + "Changed"].disconnect(record)
            }
        }
    }

    function init() {
        fixture.reset()
    }
    function cleanup() {
        TestMotion.setReduceMotion(false)
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        const content = item.contentItem
        return content && content !== item ? findChild(content, name) : null
    }
    function track(rate, elapsed) {
        return {title: "Golden Hour", artist: "Nova", duration: 200, rate: rate, elapsed: elapsed}
    }
    // A four-character transport code as the number it stands for.
    function code(text) {
        let value = 0
        for (let i = 0; i < 4; ++i)
            value = value * 256 + text.charCodeAt(i)
        return value
    }
    function menuItem(menu, name) {
        return findChild(menu.contentItem, name)
    }
    // Opens the output picker's menu and waits until its entries are laid out where a click finds them.
    function openOutputs(button) {
        mouseClick(button)
        tryVerify(() => button.menu.opened && button.menu.contentItem.contentHeight > 0)
    }

    function test_expandedViewShowsTitleArtistTimesAndPlayState() {
        fixture.play(track(1, 65))
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        waitForRendering(view)
        compare(findChild(view, "titleLine").text, "Golden Hour")
        compare(findChild(view, "artistLine").text, "Nova")
        compare(findChild(view, "elapsedLabel").text, "01:05")
        compare(findChild(view, "durationLabel").text, "03:20")
        compare(findChild(view, "playPauseButton").systemImage, "pause.fill")
        verify(findChild(view, "expandedEqualizer").isPlaying)
        // Shown, the expanded player keeps the players' detail polling on.
        verify(fixture.detailPolling)

        fixture.play(track(0, 65))
        compare(findChild(view, "playPauseButton").systemImage, "play.fill")
        verify(!findChild(view, "expandedEqualizer").isPlaying)
        mouseClick(findChild(view, "playPauseButton"))
        compare(findChild(view, "playPauseButton").systemImage, "pause.fill")
        mouseClick(findChild(view, "nextButton"))
        compare(fixture.commands, ["play", "nextTrack"])

        view.destroy()
        tryVerify(() => !fixture.detailPolling)
    }

    function test_expandedViewScrubsAndSeeksOnRelease() {
        fixture.play(track(1, 20))
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        waitForRendering(view)
        const track75 = findChild(view, "progressTrack")
        mousePress(track75, track75.width * 0.75, 9)
        compare(findChild(view, "elapsedLabel").text, "02:30")
        mouseRelease(track75, track75.width * 0.75, 9)
        compare(fixture.commands, ["seek 150"])
        compare(view.scrubProgress, -1)
        compare(findChild(view, "elapsedLabel").text, "02:30")
    }

    function test_expandedViewWithoutSnapshotSaysNothingPlays() {
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        verify(findChild(view, "emptyContent").visible)
        verify(!findChild(view, "playerContent").visible)
        compare(findChild(view, "nothingPlayingTitle").text, "Nothing Playing")

        fixture.play(track(1, 0))
        verify(findChild(view, "playerContent").visible)
        fixture.stop()
        verify(findChild(view, "emptyContent").visible)
    }

    // The hint keeps its 14 points where it fits and shrinks, to no less than
    // 0.85 of that, where the notch leaves it less room (as the notch's own
    // width does: 280 points inside its insets, 190 beside the artwork).
    function test_theHintShrinksToFitANarrowNotch() {
        const wide = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel, width: 600})
        const roomy = findChild(wide, "nothingPlayingHint")
        waitForRendering(wide)
        verify(roomy.width >= roomy.implicitWidth, "the hint fits beside the artwork")
        compare(roomy.fontInfo.pixelSize, 14)

        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        const hint = findChild(view, "nothingPlayingHint")
        waitForRendering(view)
        verify(hint.width < hint.implicitWidth, "the notch leaves the hint less than its width: " + hint.width)
        verify(hint.fontInfo.pixelSize < 14, "the hint shrinks: " + hint.fontInfo.pixelSize)
        verify(hint.fontInfo.pixelSize >= 12, "but no further than 0.85 of its size")
        verify(hint.mapToItem(view, 0, 0).x + hint.width <= view.width - 55 + 0.5, "and stays inside the side inset")
    }

    // Where even 0.85 of its size is too wide (the pill form's panel on a screen of
    // few points, embedded in a home page), the hint takes a second line, whole.
    function test_theHintTakesASecondLineRatherThanBeingCut_data() {
        return [
            {tag: "roomy", width: 600, lines: 1, pill: false, embedded: false},
            {tag: "the notch's own width", width: 390, lines: 1, pill: false, embedded: false},
            {tag: "a narrow pill", width: 300, lines: 2, pill: true, embedded: false},
            {tag: "a narrow home page", width: 250, lines: 2, pill: true, embedded: true},
        ]
    }
    function test_theHintTakesASecondLineRatherThanBeingCut(data) {
        const view = createTemporaryObject(placedExpandedView, testCase, {viewModel: fixture.viewModel,
                                                                          width: data.width, isPill: data.pill,
                                                                          isEmbedded: data.embedded}).view
        const hint = findChild(view, "nothingPlayingHint")
        waitForRendering(view)
        compare(hint.lineCount, data.lines)
        verify(!hint.truncated, "the hint shows whole: " + hint.width + " of " + hint.implicitWidth)
        verify(hint.fontInfo.pixelSize >= 12, "at no less than 0.85 of its size: " + hint.fontInfo.pixelSize)
        compare(hint.height, hint.implicitHeight)
        const shown = hint.mapToItem(view, 0, 0)
        verify(shown.x + hint.width <= view.width - view.sideInset + 0.5, "inside the side inset")
        verify(shown.y >= 0 && shown.y + hint.height <= view.height, "inside the panel")
    }

    function test_expandedViewHidesTheSideButtonsItIsAskedTo() {
        // Nothing names the track: no favourite can be kept for it.
        fixture.play({duration: 200, rate: 1})
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel,
                                                                      showsFavoriteButton: false,
                                                                      showsOutputDeviceButton: false})
        compare(findChild(view, "titleLine").text, "Unknown Track")
        compare(findChild(view, "artistLine").text, "Unknown Artist")
        verify(!findChild(view, "favoriteButton").visible)
        verify(!findChild(view, "outputDeviceButton").visible)
        view.showsFavoriteButton = true
        const star = findChild(view, "favoriteButton")
        verify(star.visible)
        verify(!star.enabled)
        compare(star.opacity, 0.45)
    }

    Component {
        id: openedSpy
        SignalSpy { signalName: "openedPlaybackSource" }
    }

    function test_theArtworkAndTitlesOpenThePlayingApplicationAndCollapseUnlessItClosesAtFocus() {
        fixture.play(track(1, 0))
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        const opened = createTemporaryObject(openedSpy, testCase, {target: view})
        waitForRendering(view)
        mouseClick(findChild(view, "artworkButton"))
        compare(fixture.openings, 1)
        compare(opened.count, 1)
        view.closesAtFocus = true
        mouseClick(findChild(view, "titleButton"))
        compare(fixture.openings, 2)
        compare(opened.count, 1)
    }

    function test_theFavouriteButtonMarksTheTrackAndAPlayerThatKeepsOneIsAsked() {
        fixture.play(track(1, 0))
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        const star = findChild(view, "favoriteButton")
        compare(star.symbolName, "star")
        mouseClick(star)
        compare(star.symbolName, "star.fill")
        compare(fixture.commands, [])

        fixture.play({title: "Other", artist: "Nova", duration: 100, rate: 1, supportsFavorite: true})
        fixture.advance(1)
        mouseClick(star)
        compare(star.symbolName, "star.fill")
        compare(fixture.commands, ["setFavorite true"])
    }

    function test_theOutputPickerListsTheOutputsAndSwitchesToTheChosenOne() {
        fixture.setRoutes([{id: 7, name: "Built-in Audio", transportType: code("bltn"), isCurrent: true},
                           {id: 9, name: "USB Headphones", transportType: code("usb "), isCurrent: false}])
        fixture.play(track(1, 0))
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        waitForRendering(view)
        const button = findChild(view, "outputDeviceButton")
        compare(button.symbolName, "speaker.wave.2.fill")
        compare(findChild(button, "pressedButtonSymbol").font.weight, Font.DemiBold, "the output's symbol is semibold")
        openOutputs(button)
        verify(!menuItem(button.menu, "noOutputs").visible)
        const current = menuItem(button.menu, "outputRoute:Built-in Audio")
        verify(current.checked)
        // Drawn as the notch's other menus: dark, each output's symbol before its name and the check mark after it.
        verify(button.menu.background.color.hslLightness < 0.3, "a dark menu, as the notch")
        compare(findChild(current, "panelMenuItemSymbol").symbolName, "speaker.wave.2.fill")
        verify(current.indicator.visible)
        verify(current.indicator.x >= current.contentItem.x + current.contentItem.implicitWidth + 12,
               "the check mark follows the name")
        const headphones = menuItem(button.menu, "outputRoute:USB Headphones")
        verify(!headphones.checked)
        compare(button.menu.width, Math.max(button.menu.implicitBackgroundWidth, current.implicitWidth,
                                            headphones.implicitWidth), "as wide as the outputs ask")
        mouseClick(headphones)
        compare(fixture.routeSelections, [9])
        compare(button.symbolName, "headphones")
        tryVerify(() => !button.menu.opened)
        openOutputs(button)
        verify(menuItem(button.menu, "outputRoute:USB Headphones").checked)
        verify(!menuItem(button.menu, "outputRoute:Built-in Audio").checked)
        button.menu.close()
    }

    function test_theOutputPickerSaysWhenThereAreNoOutputs() {
        fixture.play(track(1, 0))
        const view = createTemporaryObject(expandedView, testCase, {viewModel: fixture.viewModel})
        const button = findChild(view, "outputDeviceButton")
        compare(button.symbolName, "airplayaudio")
        openOutputs(button)
        verify(menuItem(button.menu, "noOutputs").visible)
        compare(menuItem(button.menu, "outputRoute:Built-in Audio"), null)
        button.menu.close()
    }

    function test_compactViewShowsArtworkAndEqualizerAtNotchAndPillSizes() {
        fixture.play(track(0.0011, 0))
        const view = createTemporaryObject(compactView, testCase, {viewModel: fixture.viewModel, width: 260})
        waitForRendering(view)
        const artwork = findChild(view, "compactArtwork")
        const equalizer = findChild(view, "compactEqualizer")
        const frame = findChild(view, "compactEqualizerFrame")
        compare(artwork.width, 24)
        compare(frame.width, 18)
        compare(frame.height, 16)
        compare(equalizer.barHeight, 16)
        compare(artwork.mapToItem(view, 0, 0).x, 14)
        compare(view.width - frame.mapToItem(view, 0, 0).x - frame.width, 15)
        // The bar group, wider than its frame, is centred on it.
        compare(equalizer.width, 22)
        compare(equalizer.mapToItem(frame, 0, 0).x, -2)
        verify(equalizer.isPlaying)
        compare(equalizer.colors[0], fixture.viewModel.artworkPalette.equalizerHighlightColor)
        // The notch's placeholder is the flat grey tile with a small bold note.
        const placeholder = findChild(artwork, "artworkPlaceholder")
        verify(!placeholder.gradient, "the notch's placeholder is flat")
        compare(findChild(placeholder, "artworkPlaceholderNote").font.weight, Font.Bold)
        compare(findChild(placeholder, "artworkPlaceholderNote").pointSize, 14)

        const pill = createTemporaryObject(pillCompactView, testCase, {viewModel: fixture.viewModel}).view
        waitForRendering(pill)
        compare(findChild(pill, "compactArtwork").width, 16)
        compare(findChild(pill, "compactEqualizerFrame").width, 14)
        compare(findChild(pill, "compactEqualizer").barWidth, 2.2)
        // Centred on a whole pixel.
        fuzzyCompare(findChild(pill, "compactEqualizer").mapToItem(findChild(pill, "compactEqualizerFrame"), 0, 0).x,
                     -4.6, 0.55)
        compare(findChild(pill, "compactArtwork").mapToItem(pill, 0, 0).x, 7)

        fixture.play(track(0.001, 0))
        verify(!equalizer.isPlaying)
        tryCompare(artwork, "opacity", 0.3)
    }

    Component {
        id: outlinedCompactView
        // The compact view at the size the notch gives it, inside the notch's content outline.
        Item {
            id: notch
            required property NowPlayingViewModel viewModel
            required property bool isPill
            property alias view: inner
            property alias watch: watch
            readonly property real baseHeight: 38
            width: 190 + (isPill ? 30 : 70)
            height: baseHeight
            NotchEnvironment.isDynamicIsland: isPill
            NowPlayingMinimalNotchView {
                id: inner
                anchors.fill: parent
                viewModel: notch.viewModel
            }
            ShapeOverflowWatch {
                id: watch
                anchors.fill: parent
                watched: inner
                shape: ShapePaths.contentMaskShape(notch.isPill, notch.width, notch.height,
                    notch.baseHeight / 3 - 4, notch.baseHeight / 3, notch.baseHeight / 2)
            }
        }
    }

    // The notch masks its content to its outline, a layer that is drawn whole at every step of the bars:
    // at their tallest, the artwork at full size and every bar stay inside it, in both forms.
    function test_theCompactViewsTallestBarsStayInsideTheNotchsOutline_data() {
        return [{tag: "notch", isPill: false}, {tag: "pill", isPill: true}]
    }
    function test_theCompactViewsTallestBarsStayInsideTheNotchsOutline(data) {
        fixture.play(track(1, 0))
        const notch = createTemporaryObject(outlinedCompactView, testCase,
            {viewModel: fixture.viewModel, isPill: data.isPill})
        waitForRendering(notch)
        const equalizer = findChild(notch.view, "compactEqualizer")
        tryVerify(() => equalizer.motionState === "animating")
        equalizer.isPlaying = false
        let bars = 0
        for (let i = 0; i < equalizer.children.length; ++i) {
            const bar = equalizer.children[i]
            if (bar.jumpTo !== undefined) {
                bar.rest(1)
                ++bars
            }
        }
        compare(bars, 6)
        notch.watch.look()
        verify(!notch.watch.overflows)
        // A bar past the last one would not be.
        const past = Qt.createQmlObject('import QtQuick; Rectangle { width: 2; height: 16; color: "white" }', equalizer)
        past.x = equalizer.width + 2
        notch.watch.look()
        verify(notch.watch.overflows)
    }

    // Without artwork the floating player shows a light wash under a large note, not the notch's grey tile.
    function test_theFloatingPlayersArtworkWithoutAPictureIsALightWash() {
        const content = createTemporaryObject(floatingContent, testCase, {viewModel: fixture.viewModel,
                                                                            form: "card", width: 324, height: 88})
        const placeholder = findChild(findChild(content, "cardArtwork"), "artworkPlaceholder")
        verify(placeholder.visible)
        verify(!!placeholder.gradient, "the placeholder is a wash")
        compare(findChild(placeholder, "artworkPlaceholderNote").pointSize, 18)
    }

    // A new track's title cross-fades from the old one, and pressing the stage
    // bar thickens it from 5 to 8 points through its spring, not at once.
    function test_aNewTitleCrossFadesAndTheStageBarThickensWithItsSpring() {
        fixture.play(track(1, 5))
        const content = createTemporaryObject(floatingContent, testCase, {viewModel: fixture.viewModel,
                                                                            form: "stage", width: 292, height: 428})
        waitForRendering(content)
        const title = findChild(findChild(content, "stageForm"), "floatingTitle")
        compare(title.text, "Golden Hour")
        compare(findChild(title, "currentText").opacity, 1)
        const seen = []
        // Looked at once the title has taken the change, before the fade can have run.
        title.textChanged.connect(() => Qt.callLater(() => seen.push({
            opacity: findChild(title, "currentText").opacity,
            previous: findChild(title, "previousText").text
        })))
        fixture.play({title: "Other", artist: "Nova", duration: 100, rate: 1})
        fixture.advance(1)
        tryCompare(title, "text", "Other")
        tryCompare(seen, "length", 1)
        verify(seen[0].opacity < 0.5, "the new title starts clear: " + seen[0].opacity)
        compare(seen[0].previous, "Golden Hour", "the old title fades out over it")
        tryVerify(() => findChild(title, "currentText").opacity === 1 && !findChild(title, "previousText").visible, 2000)

        const bar = findChild(content, "stageTrack")
        const capsule = findChild(content, "stageTrackCapsule")
        compare(capsule.height, 5)
        mousePress(bar, bar.width / 2, bar.height / 2)
        verify(capsule.height < 8, "the bar does not jump to its scrubbing thickness")
        tryCompare(capsule, "height", 8, 2000)
        mouseRelease(bar, bar.width / 2, bar.height / 2)
        tryCompare(capsule, "height", 5, 2000)
    }

    Component {
        id: appearancePreview
        NowPlayingAppearancePreview {
            width: 460
            showsFavoriteButton: true
            showsOutputDeviceButton: true
            progressTintStyle: "default"
            showsNotchStroke: false
            notchStrokeOpacity: 1
        }
    }

    // The settings preview's sample artwork runs from the orange base at its
    // bottom-leading corner to the golden highlight at its top-trailing one.
    function test_thePreviewsArtworkRunsFromBaseToHighlightAcrossItsDiagonal() {
        const preview = createTemporaryObject(appearancePreview, testCase)
        waitForRendering(preview)
        const tile = findChild(preview, "previewArtwork")
        const image = grabImage(preview)
        const at = (x, y) => {
            const point = tile.mapToItem(preview, x, y)
            return image.pixel(Math.round(point.x), Math.round(point.y))
        }
        const bottomLeading = at(12, 42)
        const topTrailing = at(42, 12)
        const close = (a, b) => Math.abs(a.r - b.r) < 0.08 && Math.abs(a.g - b.g) < 0.08 && Math.abs(a.b - b.b) < 0.08
        verify(bottomLeading.g < topTrailing.g - 0.1, "greener towards the top-trailing corner: " + bottomLeading + " " + topTrailing)
        verify(close(at(12, 12), at(42, 42)), "the other diagonal is one colour: " + at(12, 12) + " " + at(42, 42))
        verify(findChild(tile, "previewArtworkNote").bold)
    }

    function test_stageShowsTheSyncedLyricLineAndAsksForLyricsOnlyWhileShown() {
        fixture.setLyrics([{time: 12, text: "First light"}, {time: 20, text: "Second wave"}])
        fixture.play(track(1, 5))
        const content = createTemporaryObject(floatingContent, testCase, {viewModel: fixture.viewModel,
                                                                            form: "card"})
        compare(fixture.lyricsLookups, [])
        content.form = "stage"
        compare(fixture.lyricsLookups, ["Golden Hour"])
        waitForRendering(content)
        compare(findChild(content, "floatingTitle").text, "Golden Hour")
        const line = findChild(content, "lyricLine")
        verify(line.visible)
        compare(line.text, "First light")
        fixture.advance(14.9)
        content.now += 1
        content.lyricNow += 1
        compare(line.text, "Second wave")
        compare(findChild(content, "stageElapsed").text, "0:20")
        compare(findChild(content, "stageRemaining").text, "-3:00")

        // Lyrics without times show no line.
        fixture.setLyrics([{text: "Plain"}])
        fixture.play({title: "Plain Song", artist: "Nova", duration: 100, rate: 1})
        fixture.advance(1)
        compare(fixture.lyricsLookups, ["Golden Hour", "Plain Song"])
        verify(!line.visible)

        // Hidden, the stage asks for no lyrics of the next track.
        content.form = "disc"
        fixture.play({title: "Third", artist: "Nova", duration: 100, rate: 1})
        fixture.advance(1)
        compare(fixture.lyricsLookups, ["Golden Hour", "Plain Song"])

        // Nor does the stage of a player that is off screen, nor one that has gone.
        content.isShown = false
        content.form = "stage"
        fixture.advance(1)
        compare(fixture.lyricsLookups, ["Golden Hour", "Plain Song"])
        content.isShown = true
        compare(fixture.lyricsLookups, ["Golden Hour", "Plain Song", "Third"])
        content.destroy()
        wait(0)
        fixture.play({title: "Fourth", artist: "Nova", duration: 100, rate: 1})
        fixture.advance(1)
        compare(fixture.lyricsLookups, ["Golden Hour", "Plain Song", "Third"])
    }

    // A left-button drag on `slot` from (x, y) by `dx`, in steps as a mouse moves.
    function dragSideways(slot, x, y, dx) {
        mousePress(slot, x, y)
        const steps = 5
        for (let i = 1; i <= steps; ++i)
            mouseMove(slot, x + dx * i / steps, y, 0, Qt.LeftButton)
    }

    function test_theArtworkSwipesToSkipAndSpringsBackShortOfTheThreshold() {
        fixture.play(track(1, 5))
        const content = createTemporaryObject(floatingContent, testCase, {viewModel: fixture.viewModel,
                                                                            form: "card", width: 324, height: 88})
        waitForRendering(content)
        const slot = findChild(content, "cardArtwork")
        const artwork = findChild(slot, "swipeableArtwork")

        // 20 to the left is short of the card's 21: no skip, the artwork springs back.
        dragSideways(slot, 30, 30, -20)
        // Rubber-banded: 27 × (1 − 1 / (20 × 0.55 / 27 + 1)).
        fuzzyCompare(content.swipeOffset, -7.816, 0.001)
        mouseRelease(slot, 10, 30)
        tryCompare(content, "swipeOffset", 0)
        compare(fixture.commands, [])

        // 25 to the left: out, the next track 0.14 s after the release, in from the right. A skip the
        // first drag had set off would come before this one's.
        dragSideways(slot, 30, 30, -25)
        mouseRelease(slot, 5, 30)
        compare(fixture.commands, [])
        tryVerify(() => content.swipeOffset > 0, 1000)
        compare(fixture.commands, ["nextTrack"])
        tryCompare(content, "swipeOffset", 0)

        // Held 1000 to the right it stays below 27, tilted 18 degrees a side-length;
        // let go, it goes back a track.
        dragSideways(slot, 30, 30, 1000)
        fuzzyCompare(content.swipeOffset, 25.737, 0.001)
        fuzzyCompare(artwork.x, content.swipeOffset, 0.001)
        fuzzyCompare(artwork.transform[0].angle, content.swipeOffset / 60 * 18, 0.001)
        mouseRelease(slot, 1030, 30)
        tryCompare(fixture, "commands", ["nextTrack", "previousTrack"])
        tryCompare(content, "swipeOffset", 0)

        // 5 points is no swipe but a tap, which steps the player's form.
        let taps = 0
        content.artworkTapped.connect(() => ++taps)
        dragSideways(slot, 30, 30, 5)
        mouseRelease(slot, 35, 30)
        compare(taps, 1)
        compare(content.swipeOffset, 0)

        // The stage's threshold is 70, not 0.35 × 224.
        content.form = "stage"
        const stage = findChild(content, "stageArtwork")
        waitForRendering(content)
        dragSideways(stage, 100, 100, 75)
        mouseRelease(stage, 175, 100)
        tryCompare(fixture, "commands", ["nextTrack", "previousTrack", "previousTrack"])
        dragSideways(stage, 100, 100, -69)
        mouseRelease(stage, 31, 100)
        tryCompare(content, "swipeOffset", 0)
        compare(fixture.commands, ["nextTrack", "previousTrack", "previousTrack"])
    }

    function test_cardShowsTitlesAndTransportAndTheNothingPlayingTitle() {
        const content = createTemporaryObject(floatingContent, testCase, {viewModel: fixture.viewModel,
                                                                            form: "card", width: 324, height: 88})
        compare(findChild(content, "floatingTitle").text, "Nothing playing")
        compare(findChild(content, "cardProgress").width, 0)
        mouseClick(findChild(content, "floatingPlayPause"))
        compare(fixture.commands, ["togglePlayPause"])
    }

    function showDisc() {
        const host = createTemporaryObject(discHost, testCase)
        waitForRendering(host)
        return host.content
    }
    function record(target, property) {
        return createTemporaryObject(changeRecorder, testCase, {target: target, property: property})
    }
    // The disc's clock at the wall clock's now, in degrees.
    function clockAngle(disc) {
        return disc.spinAngle(Date.now() / 1000)
    }

    function test_theDiscsPlayPauseGrowsFromTheCentreAndFadesAwayWithTheHover() {
        fixture.play(track(1, 5))
        const disc = showDisc()
        const button = findChild(disc, "discPlayPause")
        verify(!button.visible, "hidden until the pointer comes")
        const scales = record(button, "scale")
        const opacities = record(button, "opacity")
        disc.isHovering = true
        tryCompare(button, "scale", 1)
        tryCompare(button, "opacity", 1)
        verify(scales.values.some(value => value > 0.05 && value < 0.95), "it grows: " + scales.values)
        verify(opacities.values.some(value => value > 0.05 && value < 0.95), "and fades in: " + opacities.values)
        verify(scales.values[0] < 0.5 && scales.times[scales.times.length - 1] - scales.times[0] >= 100,
               "from nothing, over the hover's 0.18 s")
        const centre = button.mapToItem(disc, button.width / 2, button.height / 2)
        compare(Qt.point(centre.x, centre.y), Qt.point(38, 38), "about the disc's centre")
        mouseClick(button)
        compare(fixture.commands, ["pause"])

        const leaving = record(button, "scale")
        disc.isHovering = false
        tryVerify(() => !button.visible)
        verify(leaving.values.some(value => value > 0.05 && value < 0.95), "it shrinks away: " + leaving.values)
    }

    function test_theDiscTurnsAtThirtyDegreesASecondAtThirtyFramesAtMostAndHoldsItsAngleWhilePaused() {
        fixture.play(track(1, 5))
        const disc = showDisc()
        const artwork = findChild(disc, "discArtwork")
        const turns = record(artwork, "rotation")
        tryVerify(() => turns.values.length >= 16, 3000, "it turns while playing")
        const frames = turns.values.length - 1
        const took = turns.times[frames] - turns.times[0]
        verify(took >= frames * 1000 / 30 * 0.95, frames + " frames in " + took + " ms: no more than 30 a second")
        const speed = (turns.values[frames] - turns.values[0]) / took * 1000
        verify(Math.abs(speed - 30) < 6, speed + " degrees a second")

        fixture.play(track(0, 5))
        const stood = artwork.rotation
        const held = record(artwork, "rotation")
        const pausedAt = Date.now()
        tryVerify(() => Date.now() - pausedAt > 500)
        compare(held.values.length, 0, "paused, it stands: " + held.values)
        compare(Array.from(disc.resources).find(object => object.objectName === "discFrameTimer").running, false,
                "and draws no frames")
        fuzzyCompare(clockAngle(disc), stood, 2, "its clock holds the angle reached")

        fixture.play(track(1, 5))
        tryVerify(() => held.values.length >= 3)
        verify(held.values.every(value => value >= stood - 0.01 && value < stood + 30),
               "resumed from " + stood + ", never back: " + held.values)
    }

    function test_underReducedMotionTheDiscStandsWhileItsClockRuns() {
        TestMotion.setReduceMotion(true)
        fixture.play(track(1, 5))
        const disc = showDisc()
        const artwork = findChild(disc, "discArtwork")
        const standing = artwork.rotation
        const turns = record(artwork, "rotation")
        tryVerify(() => clockAngle(disc) >= standing + 30, 3000, "the clock runs")
        compare(turns.values.length, 0, "the disc draws no turning frames")
        compare(artwork.rotation, standing)

        // Paused and played again, the still disc shows the clock's angle, never one behind it.
        fixture.play(track(0, 5))
        tryVerify(() => artwork.rotation >= standing + 30, 3000,
                  "paused, it shows the angle its clock reached: " + artwork.rotation)
        const reached = artwork.rotation
        const pausedAt = Date.now()
        tryVerify(() => Date.now() - pausedAt > 500)
        fixture.play(track(1, 5))
        compare(artwork.rotation, reached, "played again it stays, not turned back")
        tryVerify(() => clockAngle(disc) >= reached + 15, 3000)

        TestMotion.setReduceMotion(false)
        verify(artwork.rotation >= reached + 15, "with motion back it turns on from its clock: " + artwork.rotation)
        tryVerify(() => turns.values.length >= 3)
    }

    // The ring's colour at an angle clockwise from 12 o'clock, on the circle it is drawn along.
    function ringAt(image, degrees) {
        const radians = degrees * Math.PI / 180
        return image.pixel(Math.round(38 + 35.5 * Math.sin(radians) - 0.5), Math.round(38 - 35.5 * Math.cos(radians) - 0.5))
    }
    function lit(colour) {
        return (colour.r + colour.g + colour.b) / 3 > 0.15
    }

    function test_theRingFillsWithThePositionOnceASecondAndNotWhileHidden() {
        fixture.play({title: "Golden Hour", artist: "Nova", duration: 240, rate: 1, elapsed: 60})
        const disc = showDisc()
        const ring = findChild(disc, "discRing")
        tryCompare(ring, "fraction", 0.25)
        waitForRendering(disc)
        const image = grabImage(disc.parent)
        for (const degrees of [3, 45, 85])
            verify(lit(ringAt(image, degrees)), "drawn at " + degrees + " degrees")
        for (const degrees of [100, 180, 270, 350])
            verify(!lit(ringAt(image, degrees)), "empty at " + degrees + " degrees")

        const ticks = record(disc, "now")
        tryVerify(() => ticks.times.length >= 3, 4000)
        for (let i = 1; i < ticks.times.length; ++i)
            verify(ticks.times[i] - ticks.times[i - 1] >= 950, "once a second: " + ticks.times)
        fixture.advance(30)
        tryCompare(ring, "fraction", 0.375, 3000)

        disc.isShown = false
        const hiddenAt = Date.now()
        const hiddenTicks = ticks.times.length
        fixture.advance(30)
        tryVerify(() => Date.now() - hiddenAt > 1200)
        compare(ticks.times.length, hiddenTicks, "hidden, it never ticks")
        compare(ring.fraction, 0.375)
        disc.isShown = true
        tryCompare(ring, "fraction", 0.5, 900, "shown again, it draws the position at once, not a tick later")
    }
}
