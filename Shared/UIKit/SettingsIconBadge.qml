import QtQuick
import Larkspire.Motion

// The glossy rounded tile at the leading edge of settings rows, with a symbol
// (`systemImage`) or an image of the kit (`imageName`; a name ending in
// ".white" is a template drawn in `iconColor`, any other fills the tile).
// While its row (`rowHovered`) or the badge itself is under the pointer it
// lifts: 1.1 times larger, 1 point up, a deeper shadow, and the symbol plays
// its effect once per entry; nothing moves under reduced motion.
Item {
    id: badge

    property string systemImage
    property string imageName
    property color tint: "gray"
    // Colours of a linear gradient from the top-leading to the bottom-trailing
    // corner; empty for the standard gradient of `tint`.
    property var gradientColors: []
    property real size: 30
    property color iconColor: "white"
    property real iconSize: 14
    property real cornerRadius: size * 0.26
    // Draws the tile's outline.
    property bool stroke: false
    property bool rowHovered: false

    readonly property bool isActive: rowHovered || selfHover.hovered
    readonly property bool isLifted: isActive && !MotionPreferences.reduceMotion
    readonly property bool isTemplateImage: systemImage.length === 0 && imageName.endsWith(".white")
    readonly property bool isFullColourImage: systemImage.length === 0 && imageName.length > 0 && !isTemplateImage
    // "rotate", "wiggle" or "bounce": the effect the symbol plays on hover.
    readonly property string symbolEffect: {
        for (const prefix of ["gear", "arrow.triangle.2.circlepath", "arrow.clockwise"]) {
            if (systemImage.startsWith(prefix))
                return "rotate"
        }
        for (const prefix of ["bell", "speaker", "hand"]) {
            if (systemImage.startsWith(prefix))
                return "wiggle"
        }
        return "bounce"
    }
    property int hoverCount: 0
    readonly property var liftCurve: AnimationCurves.spring(0.3, 0.55)

    implicitWidth: size
    implicitHeight: size
    scale: isLifted ? 1.1 : 1
    transform: Translate { y: badge.isLifted ? -1 : 0 }

    Behavior on scale { NumberAnimation { duration: badge.liftCurve.duration; easing: badge.liftCurve.easing } }

    onIsLiftedChanged: {
        if (isLifted) {
            hoverCount += 1
            if (systemImage.length > 0)
                symbolAnimation.restart()
        }
    }

    function settleSymbol() {
        symbol.rotation = 0
        symbol.bounce = 0
    }

    HoverHandler { id: selfHover }

    // Shadow of the tile, deeper while lifted.
    Rectangle {
        anchors.fill: tile
        anchors.topMargin: badge.isLifted ? 1.5 : 0.5
        anchors.bottomMargin: badge.isLifted ? -1.5 : -0.5
        radius: badge.cornerRadius
        color: Qt.rgba(0, 0, 0, badge.isLifted ? 0.22 : 0.12)
        visible: tile.visible
        opacity: 0.6
    }
    Rectangle {
        id: tile
        objectName: "badgeTile"
        anchors.fill: parent
        radius: badge.cornerRadius
        visible: badge.tint.a > 0 || badge.gradientColors.length > 0
        // The given colours run from the first to the last, the middle stop
        // between them (two colours meet at the end).
        readonly property int colourCount: badge.gradientColors.length
        gradient: Gradient {
            orientation: tile.colourCount > 0 ? Gradient.Horizontal : Gradient.Vertical
            GradientStop { position: 0; color: tile.colourCount > 0 ? badge.gradientColors[0] : Qt.lighter(badge.tint, 1.18) }
            GradientStop {
                position: tile.colourCount === 2 ? 1 : 0.5
                color: tile.colourCount > 1 ? badge.gradientColors[1] : tile.colourCount === 1 ? badge.gradientColors[0] : badge.tint
            }
            GradientStop {
                position: 1
                color: tile.colourCount > 0 ? badge.gradientColors[tile.colourCount - 1] : Qt.darker(badge.tint, 1.08)
            }
        }
        // Gloss over the upper half and the rim.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.28) }
                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0) }
            }
            border.width: 0.5
            border.color: Qt.rgba(1, 1, 1, 0.3)
        }
        Rectangle {
            objectName: "badgeOutline"
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            visible: badge.stroke
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.18)
        }
    }

    SymbolImage {
        id: symbol
        objectName: "badgeSymbol"
        anchors.centerIn: parent
        visible: badge.systemImage.length > 0
        symbolName: badge.systemImage
        pointSize: badge.iconSize
        semibold: true
        color: badge.iconColor
        property real bounce: 0
        transform: Translate { y: -symbol.bounce }
    }
    Image {
        id: templateImage
        objectName: "badgeTemplateImage"
        anchors.centerIn: parent
        visible: badge.isTemplateImage
        width: badge.iconSize + 4
        height: width
        source: visible ? Qt.resolvedUrl("Images/" + badge.imageName + ".svg") : ""
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        fillMode: Image.PreserveAspectFit
        rotation: badge.isLifted ? -8 : 0
        Behavior on rotation { NumberAnimation { duration: badge.liftCurve.duration; easing: badge.liftCurve.easing } }
    }
    Image {
        objectName: "badgeFullImage"
        anchors.centerIn: parent
        visible: badge.isFullColourImage
        width: badge.size - 2
        height: width
        source: visible ? Qt.resolvedUrl("Images/" + badge.imageName + ".svg") : ""
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        fillMode: Image.PreserveAspectFit
    }

    SequentialAnimation {
        id: symbolAnimation
        NumberAnimation {
            target: symbol
            property: badge.symbolEffect === "bounce" ? "bounce" : "rotation"
            to: badge.symbolEffect === "rotate" ? 180 : badge.symbolEffect === "wiggle" ? 12 : 3
            duration: 150
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: symbol
            property: badge.symbolEffect === "bounce" ? "bounce" : "rotation"
            to: badge.symbolEffect === "rotate" ? 360 : badge.symbolEffect === "wiggle" ? -12 : 0
            duration: 150
            easing.type: Easing.InOutQuad
        }
        ScriptAction { script: badge.settleSymbol() }
    }
}
