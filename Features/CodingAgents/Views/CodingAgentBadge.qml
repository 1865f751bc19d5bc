import QtQuick
import Larkspire.UIKit

// The agent's mark: its application's icon, drawn a fifth larger than the
// box (application icons carry transparent margins), or, without one, the
// agent's symbol in white on its accent gradient.
Item {
    id: badge

    // "codex" or "claudeCode".
    property string tool
    property real size: 20
    // The application icon's image; empty: the symbol.
    property string iconSource
    property color accentColor: "orange"

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Image {
        objectName: "badgeIcon"
        visible: badge.iconSource.length > 0
        anchors.centerIn: parent
        width: badge.size * 1.2
        height: badge.size * 1.2
        source: badge.iconSource
        sourceSize.width: Math.ceil(badge.size * 2.4)
        sourceSize.height: Math.ceil(badge.size * 2.4)
        smooth: true
        mipmap: true
    }
    Rectangle {
        objectName: "badgeSymbol"
        visible: badge.iconSource.length === 0
        anchors.fill: parent
        radius: badge.size * 0.28
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(badge.accentColor, 1.15) }
            GradientStop { position: 1; color: badge.accentColor }
        }

        SymbolImage {
            anchors.centerIn: parent
            symbolName: badge.tool === "codex" ? "chevron.left.forwardslash.chevron.right" : "sparkle"
            pointSize: badge.size * 0.55
            semibold: true
            font.bold: true
            color: "white"
        }
    }
}
