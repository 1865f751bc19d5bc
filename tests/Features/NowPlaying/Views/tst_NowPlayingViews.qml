import QtQuick
import QtTest
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

TestCase {
    id: testCase
    name: "NowPlayingViews"
    when: windowShown
    visible: true
    width: 600
    height: 300

    Component {
        id: doubleComponent
        NowPlayingViewModelDouble { }
    }
    Component {
        id: expandedView
        NowPlayingExpandedNotchView {
            width: 390
            height: 198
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
            property alias view: inner
            property alias viewModel: inner.viewModel
            width: 260
            height: 38
            NotchEnvironment.isDynamicIsland: true
            NowPlayingMinimalNotchView {
                id: inner
                anchors.fill: parent
                viewModel: null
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
    function playing(rate) {
        return {displayTitle: "Golden Hour", displayArtist: "Nova", duration: 200, playbackRate: rate, elapsedTime: 65}
    }

    function test_expandedViewShowsTitleArtistTimesAndPlayState() {
        const model = createTemporaryObject(doubleComponent, testCase, {snapshot: playing(1), elapsed: 65})
        const view = createTemporaryObject(expandedView, testCase, {viewModel: model})
        waitForRendering(view)
        compare(findChild(view, "titleLine").text, "Golden Hour")
        compare(findChild(view, "artistLine").text, "Nova")
        compare(findChild(view, "elapsedLabel").text, "01:05")
        compare(findChild(view, "durationLabel").text, "03:20")
        compare(findChild(view, "playPauseButton").systemImage, "pause.fill")
        verify(findChild(view, "expandedEqualizer").isPlaying)
        compare(model.detailedSources, ["nowPlaying.notch.expanded"])

        model.snapshot = playing(0)
        compare(findChild(view, "playPauseButton").systemImage, "play.fill")
        verify(!findChild(view, "expandedEqualizer").isPlaying)
        mouseClick(findChild(view, "playPauseButton"))
        mouseClick(findChild(view, "nextButton"))
        compare(model.commands, ["togglePlayPause", "nextTrack"])
    }

    function test_expandedViewScrubsAndSeeksOnRelease() {
        const model = createTemporaryObject(doubleComponent, testCase, {snapshot: playing(1), elapsed: 20})
        const view = createTemporaryObject(expandedView, testCase, {viewModel: model})
        waitForRendering(view)
        const track = findChild(view, "progressTrack")
        mousePress(track, track.width * 0.75, 9)
        compare(findChild(view, "elapsedLabel").text, "02:30")
        mouseRelease(track, track.width * 0.75, 9)
        compare(model.commands, ["seek 150"])
        compare(view.scrubProgress, -1)
    }

    function test_expandedViewWithoutSnapshotSaysNothingPlays() {
        const model = createTemporaryObject(doubleComponent, testCase)
        const view = createTemporaryObject(expandedView, testCase, {viewModel: model})
        verify(findChild(view, "emptyContent").visible)
        verify(!findChild(view, "playerContent").visible)
        compare(findChild(view, "nothingPlayingTitle").text, "Nothing Playing")
    }

    function test_expandedViewHidesTheSideButtonsItIsAskedTo() {
        const model = createTemporaryObject(doubleComponent, testCase, {snapshot: playing(1), canToggleFavorite: false})
        const view = createTemporaryObject(expandedView, testCase, {viewModel: model, showsFavoriteButton: false,
                                                                      showsOutputDeviceButton: false})
        verify(!findChild(view, "favoriteButton").visible)
        verify(!findChild(view, "outputDeviceButton").visible)
        view.showsFavoriteButton = true
        const star = findChild(view, "favoriteButton")
        verify(star.visible)
        verify(!star.enabled)
        compare(star.opacity, 0.45)
    }

    function test_compactViewShowsArtworkAndEqualizerAtNotchAndPillSizes() {
        const model = createTemporaryObject(doubleComponent, testCase, {snapshot: playing(0.0011)})
        const view = createTemporaryObject(compactView, testCase, {viewModel: model, width: 260})
        waitForRendering(view)
        const artwork = findChild(view, "compactArtwork")
        const equalizer = findChild(view, "compactEqualizer")
        compare(artwork.width, 24)
        compare(equalizer.width, 18)
        compare(equalizer.barHeight, 16)
        compare(artwork.mapToItem(view, 0, 0).x, 14)
        compare(view.width - equalizer.mapToItem(view, 0, 0).x - equalizer.width, 15)
        verify(equalizer.isPlaying)
        compare(equalizer.colors[0], model.artworkPalette.equalizerHighlightColor)

        const pill = createTemporaryObject(pillCompactView, testCase, {viewModel: model}).view
        waitForRendering(pill)
        compare(findChild(pill, "compactArtwork").width, 16)
        compare(findChild(pill, "compactEqualizer").width, 14)
        compare(findChild(pill, "compactEqualizer").barWidth, 2.2)
        compare(findChild(pill, "compactArtwork").mapToItem(pill, 0, 0).x, 7)

        model.snapshot = playing(0.001)
        verify(!equalizer.isPlaying)
        tryCompare(artwork, "opacity", 0.3)
    }

    function test_stageShowsTheSyncedLyricLineAndAsksForLyricsOnlyWhileShown() {
        const model = createTemporaryObject(doubleComponent, testCase, {snapshot: playing(1), elapsed: 5})
        const content = createTemporaryObject(floatingContent, testCase, {viewModel: model, form: "card"})
        compare(model.lyricsPresentations, [false])
        content.form = "stage"
        compare(model.lyricsPresentations, [false, true])
        waitForRendering(content)
        compare(findChild(content, "floatingTitle").text, "Golden Hour")
        verify(!findChild(content, "lyricLine").visible)

        model.lyricsState = {kind: "loaded", lyrics: {isSynced: true, lines: [
            {startTime: 12, text: "First light"}, {startTime: 20, text: "Second wave"}]}}
        const line = findChild(content, "lyricLine")
        verify(line.visible)
        compare(line.text, "First light")
        model.elapsed = 19.9
        content.now += 1
        compare(line.text, "Second wave")
        compare(findChild(content, "stageElapsed").text, "0:20")
        compare(findChild(content, "stageRemaining").text, "-3:00")

        model.lyricsState = {kind: "loaded", lyrics: {isSynced: false, lines: [{text: "Plain"}]}}
        verify(!findChild(content, "lyricLine").visible)
        content.form = "disc"
        compare(model.lyricsPresentations, [false, true, false])
    }

    function test_cardShowsTitlesAndTransportAndTheNothingPlayingTitle() {
        const model = createTemporaryObject(doubleComponent, testCase)
        const content = createTemporaryObject(floatingContent, testCase, {viewModel: model, form: "card",
                                                                            width: 324, height: 88})
        compare(findChild(content, "floatingTitle").text, "Nothing playing")
        compare(findChild(content, "cardProgress").width, 0)
        mouseClick(findChild(content, "floatingPlayPause"))
        compare(model.commands, ["togglePlayPause"])
    }
}
