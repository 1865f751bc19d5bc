import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The compact now-playing activity: the artwork as a small tile at the
// leading side of the camera housing and the equaliser at the trailing side,
// nothing between them. Sizes follow the notch's form; its scale multiplies
// only the side insets.
Item {
    id: root

    required property NowPlayingViewModel viewModel
    property bool usesArtwork3DEffect: true

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property bool hasSnapshot: viewModel.hasActiveSession
    readonly property bool isPlaying: hasSnapshot && viewModel.snapshot.playbackRate > 0.001

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: (root.isDynamicIsland ? 7 : 14) * root.notchScale
        anchors.rightMargin: (root.isDynamicIsland ? 9 : 15) * root.notchScale

        ArtworkView {
            objectName: "compactArtwork"
            Layout.preferredWidth: root.isDynamicIsland ? 16 : 24
            Layout.preferredHeight: root.isDynamicIsland ? 16 : 24
            image: root.viewModel.artworkImage
            cornerRadius: root.isDynamicIsland ? 3 : 5
            usesFlipAnimation: root.usesArtwork3DEffect
            flipAngle: root.viewModel.artworkFlipAngle
            hasSnapshot: root.hasSnapshot
            isPlaying: root.isPlaying
        }
        Item { Layout.fillWidth: true }
        // The bars keep their own width, wider than the frame, centred on it: so they stay
        // inside the notch's outline at the trailing side.
        Item {
            objectName: "compactEqualizerFrame"
            Layout.preferredWidth: root.isDynamicIsland ? 14 : 18
            Layout.preferredHeight: root.isDynamicIsland ? 12 : 16

            LightweightNowPlayingEqualizerView {
                objectName: "compactEqualizer"
                anchors.centerIn: parent
                isPlaying: root.isPlaying
                colors: [root.viewModel.artworkPalette.equalizerHighlightColor,
                         root.viewModel.artworkPalette.equalizerBaseColor]
                barHeight: root.isDynamicIsland ? 12 : 16
                barWidth: root.isDynamicIsland ? 2.2 : 2
            }
        }
    }
}
