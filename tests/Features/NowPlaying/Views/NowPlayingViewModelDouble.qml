import QtQuick

// The now-playing view model as the player views read it, every value
// writable by a test, every command recorded.
QtObject {
    property var snapshot: null
    property var artworkImage
    property var artworkPalette: ({equalizerHighlightColor: Qt.rgba(0.9, 0.5, 0.2, 1),
                                   equalizerBaseColor: Qt.rgba(0.8, 0.3, 0.1, 0.88)})
    property real artworkFlipAngle: 0
    property bool isCurrentTrackFavorite: false
    property bool canToggleFavorite: true
    property bool canOpenPlaybackSource: true
    property real elapsed: 0
    property var commands: []
    property var detailedSources: []
    property var lyricsState: ({kind: "idle"})
    property var lyricsPresentations: []

    function record(command) { commands = commands.concat([command]) }
    function elapsedTime(date) { return elapsed }
    function togglePlayPause() { record("togglePlayPause") }
    function seek(seconds) { record("seek " + seconds) }
    function previousTrack() { record("previousTrack") }
    function nextTrack() { record("nextTrack") }
    function openPlaybackSource() { record("openPlaybackSource") }
    function toggleFavorite() { isCurrentTrackFavorite = !isCurrentTrackFavorite; record("toggleFavorite") }
    function setLyricsPresentationActive(active) { lyricsPresentations = lyricsPresentations.concat([active]) }
    function setDetailedPresentationActive(active, source) {
        detailedSources = active ? detailedSources.concat([source]) : detailedSources.filter(s => s !== source)
    }
}
