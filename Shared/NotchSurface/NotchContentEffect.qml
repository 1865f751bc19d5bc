pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.NotchSurface

// Scale about the top centre or the centre, a vertical offset, a blur and an
// opacity, applied in that order to the items inside and composited as one
// group. It draws through a layer only while it blurs or dims, so content at
// rest costs nothing extra. The software renderer draws no shader effects,
// so there the content dims but is not blurred (rather than vanishing).
Item {
    id: effect

    property real blur: 0
    property real scaleX: 1
    property real scaleY: 1
    property bool anchorsTop: false
    property real offsetY: 0
    default property alias content: inner.data

    // Until the item is in a window its renderer is unknown: it counts as one without shader effects.
    readonly property bool isSoftware: GraphicsInfo.api === GraphicsInfo.Software || GraphicsInfo.api === GraphicsInfo.Unknown
    readonly property bool blurs: blur > 0.01 && !isSoftware

    // The software renderer redraws a layer in full on every frame, so there
    // the dimming applies to each item instead of to the group.
    layer.enabled: blurs || (opacity < 0.999 && !isSoftware)
    layer.effect: blurs ? blurComponent : null

    Component {
        id: blurComponent
        DeferredEffect {
            file: "NotchFastBlur.qml"
            settings: ({radius: effect.blur})
        }
    }

    Item {
        id: inner
        anchors.fill: parent
        transform: [
            Scale {
                origin.x: inner.width / 2
                origin.y: effect.anchorsTop ? 0 : inner.height / 2
                xScale: effect.scaleX
                yScale: effect.scaleY
            },
            Translate { y: effect.offsetY }
        ]
    }
}
