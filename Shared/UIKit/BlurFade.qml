import QtQuick
import Qt5Compat.GraphicalEffects

// Blur plus opacity on `source`, composited as one layer: the two ends of the
// kit's blur-and-fade transitions (active: blurred and transparent; identity:
// blur 0, opacity 1).
Item {
    id: blurFade

    property Item source
    property real blur: 0

    FastBlur {
        anchors.fill: parent
        source: blurFade.source
        radius: Math.max(blurFade.blur, 0)
        visible: blurFade.source !== null
    }
}
