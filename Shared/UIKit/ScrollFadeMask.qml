pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Larkspire.Shapes
import Larkspire.UIKit

// Masks the scrolling content inside it to a rounded rectangle with
// continuous corners that fades it out over the outer 2 % of the width on
// each side and the outer 4 % of the height at top and bottom (or the
// fractions given).
//   ScrollFadeMask { cornerRadius: 12; ListView { ... } }
// `maskType` has the one case "all": the fade on all four edges. With shader
// effects the mask is an OpacityMask; the software renderer cuts and fades
// the content with a LayerMask instead, drawn in an upright layer.
// `cutsOnlyWhenReached` (for a mask without fades) cuts the content to its
// rectangle and masks its corners only while something in it reaches into
// one: a layer is drawn again whole at every change of what it holds, while
// items drawn straight into the window repaint only what they changed.
Item {
    id: mask

    property real cornerRadius: 12
    property string maskType: "all"
    property real horizontalFade: 0.02
    property real verticalFade: 0.04
    property bool cutsOnlyWhenReached: false
    default property alias content: inner.data

    readonly property bool masksWithEffect: GraphicsInfo.api !== GraphicsInfo.Software
    readonly property bool masks: !cutsOnlyWhenReached || reach.overflows

    Item {
        id: inner
        anchors.fill: parent
        clip: mask.cutsOnlyWhenReached
        // Masked as its own layer, so the content stays visible and takes input.
        layer.enabled: mask.masksWithEffect && mask.masks
        layer.effect: mask.masksWithEffect ? fadeEffect : null

        LayerMask {
            anchors.fill: parent
            z: 1
            visible: !mask.masksWithEffect && mask.masks
            shape: mask.masksWithEffect ? undefined : ShapePaths.pillShape(width, height, mask.cornerRadius)
            horizontalFade: mask.horizontalFade
            verticalFade: mask.verticalFade
        }
        // A layer switched on as the content moves draws each change of it in one frame.
        LayerCatchUp {
            anchors.fill: parent
            z: 2
            visible: mask.cutsOnlyWhenReached && mask.masks
        }
    }

    ShapeOverflowWatch {
        id: reach
        objectName: "scrollFadeReach"
        anchors.fill: inner
        watched: inner
        active: mask.cutsOnlyWhenReached && mask.cornerRadius > 0
        shape: active ? ShapePaths.pillShape(width, height, mask.cornerRadius) : undefined
    }
    UprightSoftwareLayer {
        objectName: "scrollFadeSoftwareLayer"
        anchors.fill: inner
        sourceItem: mask.masksWithEffect || !mask.masks ? null : inner
    }

    Item {
        id: fade
        anchors.fill: parent
        visible: false
        layer.enabled: mask.masksWithEffect

        Rectangle {
            id: vertical
            anchors.fill: parent
            radius: mask.cornerRadius
            visible: false
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: mask.verticalFade; color: "black" }
                GradientStop { position: 1 - mask.verticalFade; color: "black" }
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
                GradientStop { position: mask.horizontalFade; color: "black" }
                GradientStop { position: 1 - mask.horizontalFade; color: "black" }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        OpacityMask {
            anchors.fill: parent
            source: vertical
            maskSource: horizontal
        }
    }
    Component {
        id: fadeEffect
        OpacityMask { maskSource: fade }
    }
}
