import QtQuick
import Qt5Compat.GraphicalEffects

// A rounded mask for scrolling content that fades it out over the outer 2 % of
// the width on each side and the outer 4 % of the height at top and bottom.
// Use as the mask source of an OpacityMask.
Item {
    id: mask

    property real cornerRadius: 12

    Rectangle {
        id: vertical
        anchors.fill: parent
        radius: mask.cornerRadius
        visible: false
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.04; color: "black" }
            GradientStop { position: 0.96; color: "black" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        id: horizontal
        anchors.fill: parent
        visible: false
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.02; color: "black" }
            GradientStop { position: 0.98; color: "black" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    OpacityMask {
        anchors.fill: parent
        source: vertical
        maskSource: horizontal
    }
}
