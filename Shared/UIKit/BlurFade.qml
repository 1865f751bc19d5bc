pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects

// Blur plus opacity on the items inside, composited as one group: the two
// ends of the kit's blur-and-fade transitions (active: blurred and
// transparent; identity: blur 0, opacity 1).
//   BlurFade { blur: 8; opacity: 0; Image { ... } }
// The software renderer runs no shader effects: there the group still fades,
// without the blur, instead of vanishing.
Item {
    id: blurFade

    property real blur: 0
    default property alias content: inner.data

    readonly property bool blurs: blur > 0.01 && GraphicsInfo.api !== GraphicsInfo.Software

    layer.enabled: blurs || opacity < 0.999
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
}
