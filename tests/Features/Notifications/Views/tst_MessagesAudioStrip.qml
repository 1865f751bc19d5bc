import QtQuick
import QtTest
import Larkspire.Features.Messages
import LarkspireTest

// The audio message strip over real players: the tone plays through the sound
// module into the fixture's null sink.
TestCase {
    id: testCase
    name: "MessagesAudioStrip"
    when: windowShown
    visible: true
    width: 400
    height: 100

    Component {
        id: stripComponent
        MessagesAudioMessageView {
            width: 300
        }
    }
    Component {
        id: playbackSpy
        SignalSpy {
            signalName: "playbackStateChanged"
        }
    }

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function bars(strip, layer) {
        const row = findChild(strip, layer || "messagesAudioUnplayedBars")
        const shown = []
        for (let i = 0; i < row.children.length; ++i) {
            const bar = row.children[i]
            if (bar.objectName === "messagesAudioBar")
                shown.push(bar)
        }
        return shown
    }
    function readyStrip(path) {
        const player = NotificationsViewsFixture.audioPlayer(path)
        verify(player, "the sound server runs")
        const strip = createTemporaryObject(stripComponent, testCase, { player: player })
        tryVerify(() => player.isAvailable, 10000)
        return strip
    }

    function test_formattedTime_data() {
        return [
            { tag: "0 s", seconds: 0, text: "0:00" },
            { tag: "59.5 s", seconds: 59.5, text: "1:00" },
            { tag: "61 s", seconds: 61, text: "1:01" },
            { tag: "3599.4 s", seconds: 3599.4, text: "59:59" },
            { tag: "3600 s", seconds: 3600, text: "1:00:00" },
            { tag: "3725 s", seconds: 3725, text: "1:02:05" },
            { tag: "-3 s", seconds: -3, text: "0:00" },
            { tag: "not a number", seconds: NaN, text: "--:--" },
            { tag: "infinite", seconds: Infinity, text: "--:--" }
        ]
    }
    function test_formattedTime(data) {
        const strip = createTemporaryObject(stripComponent, testCase)
        compare(strip.formattedTime(data.seconds), data.text)
    }

    // 36 bars in a 110-point waveform with 2 points between them are (110 - 70) / 36 wide.
    function test_waveformBars_data() {
        return [
            { tag: "no player: the placeholder of 0.18", path: "", height: 0.18 * 20 },
            { tag: "silence: the lowest bar, 0.14", path: NotificationsViewsFixture.silencePath, height: 0.14 * 20 },
            { tag: "a steady tone: full bars", path: NotificationsViewsFixture.tonePath, height: 20 }
        ]
    }
    function test_waveformBars(data) {
        const strip = data.path === "" ? createTemporaryObject(stripComponent, testCase, { width: 200 })
            : readyStrip(data.path)
        strip.width = 200
        const waveform = findChild(strip, "messagesAudioWaveform")
        compare(waveform.width, 110)
        if (data.path !== "")
            tryVerify(() => Math.abs(bars(strip)[18].height - data.height) < 0.5, 10000)
        const shown = bars(strip)
        compare(shown.length, 36)
        fuzzyCompare(shown[0].width, 40 / 36, 0.001)
        fuzzyCompare(shown[35].x + shown[35].width, 110, 0.01)
        fuzzyCompare(shown[18].height, data.height, 0.5)
    }

    // The bright bars are cut at the fill's exact position, through a bar where it falls inside one.
    function test_playedBarsAreCutAtTheExactPosition_data() {
        return [
            { tag: "nothing played", progress: 0, width: 0 },
            { tag: "inside a bar", progress: 0.37, width: 0.37 * 110 },
            { tag: "all played", progress: 1, width: 110 },
            { tag: "beyond the end", progress: 1.4, width: 110 }
        ]
    }
    function test_playedBarsAreCutAtTheExactPosition(data) {
        const strip = createTemporaryObject(stripComponent, testCase, { width: 200 })
        strip.scrubProgress = data.progress
        const played = findChild(strip, "messagesAudioPlayedFill")
        verify(played.clip)
        fuzzyCompare(played.width, data.width, 0.001)
        const bright = bars(strip, "messagesAudioPlayedBars")
        compare(bright.length, 36)
        fuzzyCompare(bright[35].x + bright[35].width, 110, 0.01, "the bright bars lie over the dim ones")
        fuzzyCompare(bright[0].color.a, 0.88, 0.01)
        fuzzyCompare(bars(strip)[0].color.a, 0.2, 0.01)
    }

    function test_theStripPlaysTheMessageIntoTheSoundServerAndTellsItsHost() {
        const strip = readyStrip(NotificationsViewsFixture.tonePath)
        const spy = createTemporaryObject(playbackSpy, testCase, { target: strip })
        compare(findChild(strip, "messagesAudioLength").text, "0:02", "the whole length, from the file")
        const button = findChild(strip, "messagesAudioPlayButton")
        verify(button.enabled)

        mouseClick(button)
        tryVerify(() => strip.player.isPlaying, 5000)
        tryVerify(() => NotificationsViewsFixture.isSoundPlaying(), 5000)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], true)
        tryVerify(() => strip.playbackProgress > 0, 2000)

        mouseClick(button)
        verify(!strip.player.isPlaying)
        compare(spy.count, 2)
        compare(spy.signalArguments[1][0], false)

        // A drag released beyond the waveform's right end fills it while beyond and seeks to just before the end.
        const waveform = findChild(strip, "messagesAudioWaveform")
        mousePress(waveform, waveform.width / 2, waveform.height / 2)
        mouseMove(waveform, waveform.width + 40, waveform.height / 2)
        compare(strip.shownProgress, 1)
        mouseRelease(waveform, waveform.width + 40, waveform.height / 2)
        fuzzyCompare(strip.player.progress(), 1, 0.02)
        compare(strip.scrubProgress, -1)
        mousePress(waveform, waveform.width / 2, waveform.height / 2)
        mouseRelease(waveform, -40, waveform.height / 2)
        compare(strip.player.progress(), 0)
    }

    function test_twoQuickTapsStartNothing() {
        const strip = readyStrip(NotificationsViewsFixture.tonePath)
        const spy = createTemporaryObject(playbackSpy, testCase, { target: strip })
        const button = findChild(strip, "messagesAudioPlayButton")
        mouseClick(button)
        verify(strip.player.isStartingPlayback)
        mouseClick(button)
        // The start's confirmation is queued: it runs now, after the second tap.
        wait(0)
        verify(!strip.player.isPlaying)
        compare(spy.count, 0, "the host never hears of playing")
    }

    function test_aStripThatGoesStopsPlaybackAndSaysSo() {
        const strip = readyStrip(NotificationsViewsFixture.tonePath)
        const player = strip.player
        let reported = []
        strip.playbackStateChanged.connect(playing => reported.push(playing))
        mouseClick(findChild(strip, "messagesAudioPlayButton"))
        tryVerify(() => player.isPlaying, 5000)
        strip.destroy()
        tryVerify(() => !player.isPlaying)
        compare(reported[reported.length - 1], false)
        tryVerify(() => !NotificationsViewsFixture.isSoundPlaying(), 5000)
    }
}
