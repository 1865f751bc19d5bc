pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Features.NowPlaying

// The live activity "nowPlaying" in the notch: the compact player, or, with
// `isExpanded`, the full one, over the presentation the activity hands over.
Item {
    id: root

    property NowPlayingNotchPresentation model: null
    property bool isExpanded: false

    // Repeaters of one or none make the player shown (a Loader cannot make bound components here).
    Repeater {
        model: root.model !== null && !root.isExpanded ? 1 : 0
        delegate: NowPlayingMinimalNotchView {
            objectName: "nowPlayingCompactPlayer"
            width: root.width
            height: root.height
            viewModel: root.model.viewModel
            usesArtwork3DEffect: root.model.usesArtwork3DEffect
        }
    }
    Repeater {
        model: root.model !== null && root.isExpanded ? 1 : 0
        delegate: NowPlayingExpandedNotchView {
            objectName: "nowPlayingExpandedPlayer"
            width: root.width
            height: root.height
            viewModel: root.model.viewModel
            showsFavoriteButton: root.model.showsFavoriteButton
            showsOutputDeviceButton: root.model.showsOutputDeviceButton
            usesArtwork3DEffect: root.model.usesArtwork3DEffect
            progressTintStyle: root.model.progressTintStyle
            closesAtFocus: root.model.closesAtFocus
            floatingPlayer: root.model.floatingPlayer
            onOpenedPlaybackSource: root.model.collapseNotch()
        }
    }
}
