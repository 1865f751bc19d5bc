pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The full player of the expanded notch: artwork, title and artist (both open
// the playing application), the pop-out button, the equaliser, a progress bar
// that scrubs, previous, play/pause and next, and the optional favourite and
// output-device buttons. With nothing playing it says so instead. Its only
// state is the position of a scrub under way.
Item {
    id: root

    required property NowPlayingViewModel viewModel
    property bool isEmbedded: false
    property string detailedPresentationSource: "nowPlaying.notch.expanded"
    property bool showsFavoriteButton: true
    property bool showsOutputDeviceButton: true
    property bool usesArtwork3DEffect: true
    // "default", "artwork" or "systemAccent"
    property string progressTintStyle: "default"
    property bool closesAtFocus: false
    // The floating player's controller, when there is one: the pop-out button.
    property FloatingPlayerController floatingPlayer: null
    // The fraction under the pointer while the bar is dragged; below 0: none.
    property real scrubProgress: -1

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property var snapshot: viewModel.snapshot
    readonly property bool hasSnapshot: viewModel.hasActiveSession
    readonly property bool isPlaying: hasSnapshot && snapshot.playbackRate > 0.001
    readonly property real sideInset: isEmbedded ? (isDynamicIsland ? 10 : 22) : (isDynamicIsland ? 25 : 55)
    readonly property color highlightColor: viewModel.artworkPalette.equalizerHighlightColor
    readonly property color baseColor: viewModel.artworkPalette.equalizerBaseColor
    readonly property color accent: palette.highlight
    // Redrawn each second while playing, each 30 s otherwise.
    property real now: Date.now() / 1000

    signal openedPlaybackSource()

    // The position; a binding that passes the tick and the snapshot reads it again with each.
    function elapsedAt(tick, shown) {
        return hasSnapshot ? viewModel.elapsedTime() : 0
    }

    function openSource() {
        if (!viewModel.canOpenPlaybackSource)
            return
        viewModel.openPlaybackSource()
        if (!closesAtFocus)
            openedPlaybackSource()
    }

    Component.onCompleted: viewModel.setDetailedPresentationActive(true, detailedPresentationSource)
    Component.onDestruction: {
        if (viewModel)
            viewModel.setDetailedPresentationActive(false, detailedPresentationSource)
    }

    Timer {
        interval: root.isPlaying ? 1000 : 30000
        repeat: true
        running: root.hasSnapshot
        onTriggered: root.now = Date.now() / 1000
    }

    RowLayout {
        objectName: "emptyContent"
        visible: !root.hasSnapshot
        anchors.fill: parent
        anchors.leftMargin: root.sideInset
        anchors.rightMargin: root.sideInset
        anchors.topMargin: root.isDynamicIsland ? 15 : 25
        anchors.bottomMargin: 15
        spacing: 15

        ArtworkView {
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            cornerRadius: 10
            image: root.viewModel.artworkImage
        }
        // The texts take the room beside the artwork (and no more than their own
        // width), so the second line can shrink to fit a narrow notch.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.maximumWidth: implicitWidth
            spacing: 2
            Text {
                objectName: "nothingPlayingTitle"
                Layout.fillWidth: true
                text: SettingsText.text("Nothing Playing", SettingsText.localeName)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.8)
            }
            Text {
                id: hint
                objectName: "nothingPlayingHint"
                Layout.fillWidth: true
                text: SettingsText.text("Play something to see it here", SettingsText.localeName)
                textFormat: Text.PlainText
                font.pixelSize: 14
                fontSizeMode: Text.HorizontalFit
                // 0.85 of 14
                minimumPixelSize: 12
                // Where even the smallest size leaves it too wide (a narrow notch,
                // a long translation), it takes a second line rather than being cut.
                wrapMode: width < smallestWidth.advanceWidth ? Text.WordWrap : Text.NoWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Qt.rgba(1, 1, 1, 0.5)

                TextMetrics {
                    id: smallestWidth
                    font.family: hint.font.family
                    font.pixelSize: hint.minimumPixelSize
                    text: hint.text
                }
            }
        }
        Item { Layout.fillWidth: true }
    }

    ColumnLayout {
        objectName: "playerContent"
        visible: root.hasSnapshot
        anchors.fill: parent
        anchors.leftMargin: root.sideInset
        anchors.rightMargin: root.sideInset
        anchors.topMargin: root.isDynamicIsland ? 15 : 25
        anchors.bottomMargin: 15

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            spacing: 15

            PlaybackSourceButton {
                objectName: "artworkButton"
                implicitWidth: 60
                implicitHeight: 60
                enabled: root.viewModel.canOpenPlaybackSource
                onClicked: root.openSource()
                contentItem: ArtworkView {
                    image: root.viewModel.artworkImage
                    cornerRadius: 10
                    usesFlipAnimation: root.usesArtwork3DEffect
                    flipAngle: root.viewModel.artworkFlipAngle
                    hasSnapshot: root.hasSnapshot
                    isPlaying: root.isPlaying
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 10

                PlaybackSourceButton {
                    objectName: "titleButton"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    // Clicks land on the whole of both lines.
                    implicitHeight: implicitContentHeight
                    enabled: root.viewModel.canOpenPlaybackSource
                    onClicked: root.openSource()
                    contentItem: ColumnLayout {
                        spacing: 2
                        MarqueeText {
                            objectName: "titleLine"
                            Layout.fillWidth: true
                            text: root.hasSnapshot ? root.snapshot.displayTitle : ""
                            font.pixelSize: 16
                            font.weight: Font.Medium
                            textColor: Qt.rgba(1, 1, 1, 0.8)
                            minDuration: 2
                            frameWidth: 170
                            flexibleWidth: true
                        }
                        MarqueeText {
                            objectName: "artistLine"
                            Layout.fillWidth: true
                            text: root.hasSnapshot ? root.snapshot.displayArtist : ""
                            font.pixelSize: 14
                            textColor: Qt.rgba(1, 1, 1, 0.5)
                            minDuration: 3
                            frameWidth: 170
                            flexibleWidth: true
                        }
                    }
                }
                FloatingPlayerPopOutButton {
                    controller: root.floatingPlayer
                }
                // The bars, wider and taller than their frame, centred on it.
                Item {
                    Layout.preferredWidth: 23
                    Layout.preferredHeight: 18

                    LightweightNowPlayingEqualizerView {
                        objectName: "expandedEqualizer"
                        anchors.centerIn: parent
                        isPlaying: root.isPlaying
                        colors: [root.highlightColor, root.baseColor]
                        barHeight: 23
                        barWidth: 2.7
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }

        PlayerProgressBar {
            id: progress

            readonly property real trackDuration: root.hasSnapshot ? root.snapshot.duration : 0
            readonly property real elapsed: root.elapsedAt(root.now, root.snapshot)

            objectName: "expandedProgress"
            Layout.fillWidth: true
            progress: root.scrubProgress >= 0 ? root.scrubProgress : trackDuration > 0 ? elapsed / trackDuration : 0
            displayedElapsedTime: trackDuration > 0 ? trackDuration * clampedProgress : elapsed
            duration: trackDuration
            isInteractive: trackDuration > 0
            hasSource: root.hasSnapshot
            tintColors: root.progressTintStyle === "artwork" ? [root.highlightColor, root.baseColor]
                : root.progressTintStyle === "systemAccent" ? [root.accent, Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.7)]
                : []
            tintRunsDown: root.progressTintStyle === "artwork"
            primaryColor: root.progressTintStyle === "artwork" ? root.highlightColor
                : root.progressTintStyle === "systemAccent" ? root.accent : Qt.rgba(1, 1, 1, 0.4)
            secondaryColor: root.progressTintStyle === "artwork" ? root.baseColor
                : root.progressTintStyle === "systemAccent" ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.7)
                : Qt.rgba(1, 1, 1, 0.4)
            onScrubChanged: fraction => root.scrubProgress = fraction
            onScrubEnded: fraction => {
                root.viewModel.seek(fraction * progress.trackDuration)
                root.scrubProgress = -1
            }
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            // The side groups give way (down to nothing) before the transport
            // buttons do, as the spacers beside them do first.
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 42
                Layout.maximumWidth: 42
                Layout.preferredHeight: 42
                visible: root.showsFavoriteButton
                FavoriteTrackButton {
                    objectName: "favoriteButton"
                    anchors.centerIn: parent
                    viewModel: root.viewModel
                    buttonWidth: 42
                    buttonHeight: 42
                    fontSize: 21
                }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                spacing: 25
                PlayerControlButton {
                    objectName: "previousButton"
                    systemImage: "backward.fill"
                    fontSize: 22
                    buttonWidth: 42
                    buttonHeight: 42
                    feedbackStyle: "backward"
                    onTriggered: root.viewModel.previousTrack()
                }
                PlayerControlButton {
                    objectName: "playPauseButton"
                    systemImage: root.isPlaying ? "pause.fill" : "play.fill"
                    fontSize: 32
                    buttonWidth: 42
                    buttonHeight: 42
                    feedbackStyle: "playPause"
                    onTriggered: root.viewModel.togglePlayPause()
                }
                PlayerControlButton {
                    objectName: "nextButton"
                    systemImage: "forward.fill"
                    fontSize: 22
                    buttonWidth: 42
                    buttonHeight: 42
                    feedbackStyle: "forward"
                    onTriggered: root.viewModel.nextTrack()
                }
            }
            Item { Layout.fillWidth: true }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 42
                Layout.maximumWidth: 42
                Layout.preferredHeight: 42
                visible: root.showsOutputDeviceButton
                AudioOutputRoutePickerButton {
                    anchors.centerIn: parent
                    viewModel: root.viewModel
                    buttonWidth: 42
                    buttonHeight: 42
                    fontSize: 21
                }
            }
        }
    }
}
