import QtQuick
import Larkspire.Gestures

// Marks scrollable content inside the expanded notch (the home-page pager, the
// file tray's items): while the pointer is over it, two-finger scrolling
// scrolls that content and never stretches or dismisses the notch. Leaving
// the content, or the content going away, clears the mark. Without a view
// model it does nothing.
//
//   ListView { NotchScrollableContentHover { viewModel: root.notchViewModel } }
HoverHandler {
    // The NotchViewModel, or a test's stand-in with the same property.
    property NotchSurfaceModel viewModel: null

    onHoveredChanged: {
        if (viewModel !== null && viewModel.isHoveringScrollableContent !== hovered) {
            viewModel.isHoveringScrollableContent = hovered
        }
    }
    Component.onDestruction: {
        if (viewModel !== null && viewModel.isHoveringScrollableContent) {
            viewModel.isHoveringScrollableContent = false
        }
    }
}
