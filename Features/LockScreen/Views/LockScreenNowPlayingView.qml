pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The media card of the lock screen's panel: artwork, scrolling title and
// artist, a small equaliser, a scrubbable progress bar, previous / play-pause /
// next, and the optional favourite and output buttons at the row's ends. It
// draws no plate of its own (the panel puts one behind it). With nothing
// playing it shows a placeholder track. While the panel shows the artwork
// large the card hides its own and widens its texts. Every command goes
// through the view model.
Item {
    id: card

    required property NowPlayingViewModel viewModel
    // The media settings: button visibility and the progress tint.
    required property var mediaSettings
    // The panel shows the artwork enlarged; the card asks for changes through artworkExpansionRequested.
    property bool isArtworkExpanded: false
    // The fraction under the pointer while the bar is dragged; below 0: none.
    property real scrubProgress: -1
    // The timeline's tick: each second while playing, each 30 s otherwise.
    property real now: Date.now() / 1000

    readonly property bool hasSnapshot: viewModel.hasActiveSession
    readonly property var snapshot: viewModel.snapshot
    readonly property string shownTitle: hasSnapshot ? snapshot.displayTitle : "Nothing Playing"
    readonly property string shownArtist: hasSnapshot ? snapshot.displayArtist : "Play something to see it here"
    readonly property bool isPlaying: hasSnapshot && snapshot.playbackRate > 0.001
    readonly property real duration: hasSnapshot ? snapshot.duration : 0
    readonly property real elapsed: elapsedAt(now, snapshot)
    readonly property real progress: duration > 0 ? Math.max(0, Math.min(1, elapsed / duration)) : 0
    readonly property real shownProgress: Math.max(0, Math.min(1, scrubProgress >= 0 ? scrubProgress : progress))
    readonly property real shownElapsedTime: duration > 0 ? duration * shownProgress : elapsed
    readonly property real textWidth: NotchEnvironment.notchScale * (isArtworkExpanded ? 260 : 180)
    readonly property string tintStyle: mediaSettings.nowPlayingProgressTintStyle
    readonly property color highlightColor: viewModel.artworkPalette.equalizerHighlightColor
    readonly property color baseColor: viewModel.artworkPalette.equalizerBaseColor
    readonly property color accent: palette.highlight
    readonly property color fadedAccent: Qt.rgba(accent.r, accent.g, accent.b, 0.7)

    signal artworkExpansionRequested(bool expanded)

    // The position; a binding that passes the tick and the snapshot reads it again with each.
    function elapsedAt(tick, shown) {
        return hasSnapshot ? viewModel.elapsedTime() : 0
    }

    Timer {
        interval: card.isPlaying ? 1000 : 30000
        repeat: true
        running: true
        onTriggered: card.now = Date.now() / 1000
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: 15

            PlaybackSourceButton {
                objectName: "lockScreenCardArtwork"
                visible: !card.isArtworkExpanded
                implicitWidth: 60
                implicitHeight: 60
                onClicked: card.artworkExpansionRequested(true)
                contentItem: ArtworkView {
                    image: card.viewModel.artworkImage
                    cornerRadius: 10
                    hasSnapshot: card.hasSnapshot
                    isPlaying: card.isPlaying
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.rightMargin: 5

                PlaybackSourceButton {
                    objectName: "lockScreenCardTitles"
                    // Taps land on the whole of both lines.
                    implicitHeight: implicitContentHeight
                    onClicked: card.artworkExpansionRequested(!card.isArtworkExpanded)
                    contentItem: ColumnLayout {
                        spacing: 2
                        MarqueeText {
                            objectName: "lockScreenCardTitle"
                            Layout.preferredWidth: card.textWidth
                            text: card.shownTitle
                            font.pixelSize: 16
                            font.weight: Font.Medium
                            textColor: Qt.rgba(1, 1, 1, 0.8)
                            minDuration: 2
                            frameWidth: card.textWidth
                        }
                        MarqueeText {
                            objectName: "lockScreenCardArtist"
                            Layout.preferredWidth: card.textWidth
                            text: card.shownArtist
                            font.pixelSize: 14
                            textColor: Qt.rgba(1, 1, 1, 0.5)
                            minDuration: 3
                            frameWidth: card.textWidth
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                LightweightNowPlayingEqualizerView {
                    objectName: "lockScreenCardEqualizer"
                    Layout.preferredWidth: 13
                    Layout.preferredHeight: 15
                    isPlaying: card.isPlaying
                    colors: [Qt.rgba(1, 1, 1, 0.7)]
                    barHeight: 20
                    barWidth: 2.2
                    cornerRadius: 0
                }
            }
        }

        Item { Layout.fillHeight: true }

        PlayerProgressBar {
            objectName: "lockScreenCardProgress"
            Layout.fillWidth: true
            progress: card.shownProgress
            displayedElapsedTime: card.shownElapsedTime
            duration: card.duration
            isInteractive: card.duration > 0
            hasSource: true
            tintColors: card.tintStyle === "artwork" ? [card.highlightColor, card.baseColor]
                : card.tintStyle === "systemAccent" ? [card.accent, card.fadedAccent] : []
            tintRunsDown: card.tintStyle === "artwork"
            primaryColor: card.tintStyle === "artwork" ? card.highlightColor
                : card.tintStyle === "systemAccent" ? card.accent : palette.placeholderText
            secondaryColor: card.tintStyle === "artwork" ? card.baseColor
                : card.tintStyle === "systemAccent" ? card.fadedAccent : palette.placeholderText
            onScrubChanged: fraction => card.scrubProgress = fraction
            onScrubEnded: fraction => {
                card.viewModel.seek(fraction * card.duration)
                card.scrubProgress = -1
            }
        }

        Item { Layout.fillHeight: true }

        // The transport stays centred whether or not the end buttons show.
        Item {
            Layout.fillWidth: true
            implicitHeight: 42

            Row {
                anchors.centerIn: parent
                spacing: 25
                PlayerControlButton {
                    objectName: "lockScreenCardPrevious"
                    systemImage: "backward.fill"
                    fontSize: 22
                    buttonWidth: 42
                    buttonHeight: 42
                    feedbackStyle: "neutral"
                    onTriggered: card.viewModel.previousTrack()
                }
                PlayerControlButton {
                    objectName: "lockScreenCardPlayPause"
                    systemImage: card.isPlaying ? "pause.fill" : "play.fill"
                    fontSize: 32
                    buttonWidth: 42
                    buttonHeight: 42
                    feedbackStyle: "neutral"
                    onTriggered: card.viewModel.togglePlayPause()
                }
                PlayerControlButton {
                    objectName: "lockScreenCardNext"
                    systemImage: "forward.fill"
                    fontSize: 22
                    buttonWidth: 42
                    buttonHeight: 42
                    feedbackStyle: "neutral"
                    onTriggered: card.viewModel.nextTrack()
                }
            }
            FavoriteTrackButton {
                objectName: "lockScreenCardFavorite"
                anchors.left: parent.left
                anchors.leftMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                visible: card.mediaSettings.isNowPlayingFavoriteButtonVisible
                viewModel: card.viewModel
                buttonWidth: 42
                buttonHeight: 42
                fontSize: 21
            }
            AudioOutputRoutePickerButton {
                objectName: "lockScreenCardOutput"
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                visible: card.mediaSettings.isNowPlayingOutputDeviceButtonVisible
                viewModel: card.viewModel
                buttonWidth: 42
                buttonHeight: 42
                fontSize: 21
            }
        }
    }
}
