pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Features.NowPlaying
import Larkspire.Features.LockScreen

// The media panel's lyrics over the now-playing view model: the lookup state
// and the line sung now, read again every 0.35 s; a tap on a line seeks to it.
LockScreenLyricsContentView {
    id: lyricsView

    required property NowPlayingViewModel viewModel
    property real now: Date.now() / 1000

    readonly property var lyricsModel: viewModel.lyricsState

    // A binding that passes the tick reads the position again with each.
    function activeIndexAt(tick, texts) {
        if (lyricsModel.kind !== "loaded")
            return 0
        return Math.max(0, viewModel.activeLyricLineIndex(viewModel.elapsedTime()))
    }

    lyricsState: lyricsModel.kind
    isSynced: lyricsModel.isSynced
    lines: {
        const texts = lyricsModel.lineTexts
        const starts = lyricsModel.lineStartTimes
        return texts.map((text, index) => ({id: index, startTime: starts[index], text: text}))
    }
    activeIndex: activeIndexAt(now, lyricsModel.lineTexts)
    onSeek: time => viewModel.seek(time)

    Timer {
        interval: 350
        repeat: true
        running: lyricsView.visible && lyricsView.lyricsModel.kind === "loaded" && lyricsView.lyricsModel.isSynced
        onTriggered: lyricsView.now = Date.now() / 1000
    }
}
