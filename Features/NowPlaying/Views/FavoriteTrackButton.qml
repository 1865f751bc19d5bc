import QtQuick
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The star that marks the playing track as a favourite: filled and yellow for
// a favourite, an outline otherwise; disabled and faded when the track cannot
// be marked. A click asks the view model to flip it.
PressedButton {
    id: button

    required property NowPlayingViewModel viewModel

    readonly property bool isFavorite: viewModel.isCurrentTrackFavorite
    readonly property bool canToggle: viewModel.canToggleFavorite

    cornerRadius: 30
    hoverBackground: Qt.rgba(1, 1, 1, 0.1)
    symbolName: isFavorite ? "star.fill" : "star"
    foreground: isFavorite ? "#ffcc00" : Qt.rgba(1, 1, 1, 0.5)
    enabled: canToggle
    opacity: canToggle ? 1 : 0.45
    onClicked: viewModel.toggleFavorite()
}
