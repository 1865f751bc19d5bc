import QtQuick
import Larkspire.UIKit

// The star that marks the playing track as a favourite: filled and yellow for
// a favourite, an outline otherwise; disabled and faded when the track cannot
// be marked. A click asks the view model to flip it.
PressedButton {
    id: button

    // The now-playing view model: isCurrentTrackFavorite, canToggleFavorite, toggleFavorite().
    required property var viewModel

    readonly property bool isFavorite: viewModel ? viewModel.isCurrentTrackFavorite : false
    readonly property bool canToggle: viewModel ? viewModel.canToggleFavorite : false

    cornerRadius: 30
    hoverBackground: Qt.rgba(1, 1, 1, 0.1)
    symbolName: isFavorite ? "star.fill" : "star"
    foreground: isFavorite ? "#ffcc00" : Qt.rgba(1, 1, 1, 0.5)
    enabled: canToggle
    opacity: canToggle ? 1 : 0.45
    onClicked: viewModel.toggleFavorite()
}
