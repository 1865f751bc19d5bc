pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Larkspire.UIKit

// Blur plus opacity on the items inside, composited as one group: the two
// ends of the kit's blur-and-fade transitions (active: blurred and
// transparent; identity: blur 0, opacity 1).
//   BlurFade { blur: 8; opacity: 0; Image { ... } }
// The software renderer runs no shader effects: there the group still fades,
// without the blur, instead of vanishing.
Item {
    id: blurFade

    property real blur: 0
    // Off for a group whose opacity stays 1 (one that only blurs): under the
    // software renderer it then needs no layer of its own.
    property bool fades: true
    default property alias content: inner.data

    // Until the item is in a window its renderer is unknown: it counts as one without shader effects.
    readonly property bool isSoftware: shown.isSoftware
    readonly property bool blurs: blur > 0.01 && !isSoftware

    // The software renderer's layer shows nothing in the frame it is switched
    // on while the group is faded, so a fade that switched it on would start
    // with a blank frame: there a group that fades is drawn through its layer
    // all along. A group made at rest takes it once the window has shown the
    // group: a layer made with it would blank its first frame.
    layer.enabled: blurs || opacity < 0.999 || (fades && isSoftware && shown.isShown)
    layer.sourceRect: taken.rect
    layer.effect: blurs ? blurComponent : null

    Component {
        id: blurComponent
        FastBlur {
            radius: blurFade.blur
            transparentBorder: true
        }
    }

    Item {
        id: inner
        anchors.fill: parent
    }
    ShownOnce {
        id: shown
    }
    LayerSourceRect {
        id: taken
    }
    // The layers inside (a rounded icon, a masked picture) are drawn after the
    // group's own: without a catch-up they show black until the group changes.
    LayerCatchUp {
        anchors.fill: parent
        z: 2
        visible: blurFade.layer.enabled
    }
}
