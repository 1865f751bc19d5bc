import QtQuick
import QtTest
import Larkspire.Features.NowPlaying

TestCase {
    id: testCase
    name: "PlayerParts"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component {
        id: equalizerView
        LightweightNowPlayingEqualizerView {
            barWidth: 2
            barHeight: 16
        }
    }
    Component {
        id: progressView
        PlayerProgressBar {
            width: 300
        }
    }
    Component {
        id: artworkTile
        ArtworkView {
            width: 60
            height: 60
        }
    }
    Component {
        id: controlButton
        PlayerControlButton {
            buttonWidth: 42
            buttonHeight: 42
            fontSize: 22
        }
    }

    function barScales(equalizer) {
        const scales = []
        for (let i = 0; i < equalizer.children.length; ++i) {
            const child = equalizer.children[i]
            if (child.scaleY !== undefined)
                scales.push(child.scaleY)
        }
        return scales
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

    // The tile's width as drawn, from where its left and right edges land; negative when mirrored.
    function drawnWidth(tile) {
        const face = findChild(tile, "artworkFace")
        return face.mapToItem(tile, face.width, face.height / 2).x - face.mapToItem(tile, 0, face.height / 2).x
    }
    // The narrowest and the last drawn width over `milliseconds`.
    function watchTurn(tile, milliseconds) {
        let narrowest = Math.abs(drawnWidth(tile))
        const start = Date.now()
        while (Date.now() - start < milliseconds) {
            wait(5)
            narrowest = Math.min(narrowest, Math.abs(drawnWidth(tile)))
        }
        return {narrowest: narrowest, last: drawnWidth(tile)}
    }

    function test_aNewAngleTurnsTheTileOverOnlyWithThe3DEffect() {
        const turning = createTemporaryObject(artworkTile, testCase, {usesFlipAnimation: true})
        fuzzyCompare(drawnWidth(turning), 60, 0.01)
        turning.flipAngle = 180
        // Not at once: the tile turns away, is edge-on half-way, and ends facing
        // the right way round (the back face is mirrored back).
        verify(Math.abs(drawnWidth(turning)) > 50)
        let turn = watchTurn(turning, 600)
        verify(turn.narrowest < 6, "narrowest " + turn.narrowest)
        fuzzyCompare(turn.last, 60, 0.01)
        turning.flipAngle = 360
        turn = watchTurn(turning, 600)
        verify(turn.narrowest < 6, "narrowest " + turn.narrowest)
        fuzzyCompare(turn.last, 60, 0.01)

        const flat = createTemporaryObject(artworkTile, testCase, {usesFlipAnimation: false})
        flat.flipAngle = 180
        turn = watchTurn(flat, 300)
        fuzzyCompare(turn.narrowest, 60, 0.01)
        fuzzyCompare(turn.last, 60, 0.01)
    }

    function test_equalizerRestsAsDotsAndMovesOnlyWhilePlaying() {
        const equalizer = createTemporaryObject(equalizerView, testCase)
        compare(equalizer.implicitWidth, 22)
        compare(equalizer.implicitHeight, 16)
        compare(equalizer.restingScale, 0.125)
        compare(barScales(equalizer), [0.125, 0.125, 0.125, 0.125, 0.125, 0.125])
        equalizer.isPlaying = true
        tryVerify(() => barScales(equalizer).some(scale => scale > 0.3), 2000)
        for (const scale of barScales(equalizer))
            verify(scale >= 0.125 && scale <= 1)
        equalizer.isPlaying = false
        compare(barScales(equalizer), [0.125, 0.125, 0.125, 0.125, 0.125, 0.125])
        compare(equalizer.motionState, "resting")
    }

    function test_equalizerClampsItsBarsAndTintsLeftToRight() {
        const equalizer = createTemporaryObject(equalizerView, testCase, {barWidth: 0.5, barHeight: 0.2})
        compare(equalizer.effectiveBarWidth, 1)
        compare(equalizer.effectiveBarHeight, 1)
        compare(equalizer.restingScale, 1)
        equalizer.colors = ["#ff0000", "#0000ff"]
        const left = equalizer.colorAt(0)
        const right = equalizer.colorAt(1)
        compare(left.r, 1)
        compare(right.b, 1)
        equalizer.colors = []
        compare(equalizer.colorAt(0.5), Qt.color("white"))
    }

    function test_progressBarLabelsAndScrubbing() {
        const bar = createTemporaryObject(progressView, testCase,
                                          {progress: 0.25, displayedElapsedTime: 65, duration: 200, isInteractive: true,
                                           hasSource: true})
        compare(findChild(bar, "elapsedLabel").text, "01:05")
        compare(findChild(bar, "durationLabel").text, "03:20")
        compare(bar.accessibilityValueDescription, "01:05 of 03:20")
        const track = findChild(bar, "progressTrack")
        compare(findChild(bar, "progressFill").width, track.width * 0.25)

        const changes = []
        const ends = []
        bar.scrubChanged.connect(fraction => changes.push(fraction))
        bar.scrubEnded.connect(fraction => ends.push(fraction))
        mousePress(track, track.width * 0.75, 9)
        verify(bar.isScrubbing)
        mouseMove(track, track.width + 50, 9)
        mouseRelease(track, track.width + 50, 9)
        verify(!bar.isScrubbing)
        fuzzyCompare(changes[0], 0.75, 0.01)
        compare(changes[changes.length - 1], 1)
        compare(ends, [1])

        // An increment three seconds before the end reports exactly the end.
        bar.displayedElapsedTime = 197
        bar.adjust(5)
        compare(ends[1], 1)
        bar.displayedElapsedTime = 2
        bar.adjust(-5)
        compare(ends[2], 0)
    }

    function test_progressBarWithoutLengthOrSource() {
        const live = createTemporaryObject(progressView, testCase,
                                           {displayedElapsedTime: 30, duration: 0, hasSource: true, progress: 1.4})
        compare(findChild(live, "durationLabel").text, "LIVE")
        compare(live.accessibilityValueDescription, "00:30 elapsed, live stream")
        compare(findChild(live, "progressFill").width, findChild(live, "progressTrack").width)
        const track = findChild(live, "progressTrack")
        let calls = 0
        live.scrubEnded.connect(() => ++calls)
        mouseClick(track, 10, 9)
        live.adjust(5)
        compare(calls, 0)
        verify(!live.isScrubbing)

        const idle = createTemporaryObject(progressView, testCase, {duration: 120, hasSource: false, progress: -0.2})
        compare(findChild(idle, "durationLabel").text, "02:00")
        compare(idle.accessibilityValueDescription, "No playback")
        compare(findChild(idle, "progressFill").width, 0)
        idle.displayedElapsedTime = NaN
        compare(findChild(idle, "elapsedLabel").text, "--:--")
    }

    function test_controlButtonPlaysItsFeedbackThenActs() {
        const button = createTemporaryObject(controlButton, testCase, {systemImage: "backward.fill",
                                                                         feedbackStyle: "backward"})
        let presses = 0
        button.triggered.connect(() => ++presses)
        compare(button.cornerRadius, 21)
        mouseClick(button)
        compare(presses, 1)
        tryVerify(() => button.iconOffsetX < -1 && button.iconRotation < -1, 1000)
        tryVerify(() => button.iconOffsetX === 0 && button.iconRotation === 0 && button.iconScale === 1, 3000)

        const wide = createTemporaryObject(controlButton, testCase, {buttonWidth: 44, buttonHeight: 32})
        compare(wide.cornerRadius, 16)
    }

    // Play turning into pause swaps the symbols: the old one shrinks away as the
    // new one grows in, with no press feedback; the first symbol shows at once.
    function test_aNewSymbolReplacesTheOldOneWithoutThePressFeedback() {
        const button = createTemporaryObject(controlButton, testCase, {systemImage: "play.fill",
                                                                         feedbackStyle: "playPause"})
        const icon = findChild(button, "icon")
        const incoming = findChild(icon, "incomingSymbol")
        const outgoing = findChild(icon, "outgoingSymbol")
        compare(incoming.symbolName, "play.fill")
        compare(incoming.opacity, 1)
        verify(!outgoing.visible)

        button.systemImage = "pause.fill"
        compare(incoming.symbolName, "pause.fill")
        compare(outgoing.symbolName, "play.fill")
        verify(outgoing.visible, "the old symbol is still there as it goes")
        verify(incoming.scale < 1 && incoming.opacity < 1, "the new symbol starts small and clear")
        tryVerify(() => !outgoing.visible && incoming.opacity >= 1 && Math.abs(incoming.scale - 1) < 0.001, 2000)
        compare(button.pulseOpacity, 0, "no glow: only a press plays the feedback")
        compare(button.iconScale, 1)
    }
}
