pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit

// A weather symbol in its own colours: the sun yellow, clouds white, rain
// blue, lightning yellow, snow white and fog grey, each part a glyph of its
// own over the others.
Item {
    id: symbol

    property string symbolName: "sun.max.fill"
    property real pointSize: 16

    readonly property color sunColour: "#FFD60A"
    readonly property color cloudColour: "white"
    readonly property color rainColour: "#0A84FF"
    readonly property color fogColour: "#AEAEB2"
    // The parts: glyph, colour, size as a share of `pointSize`, centre as shares of the frame.
    readonly property var parts: {
        const cloudAbove = { glyph: "cloud.fill", colour: cloudColour, size: 0.8, x: 0.5, y: 0.36 }
        switch (symbolName) {
        case "cloud.sun.fill":
            return [{ glyph: "sun.max.fill", colour: sunColour, size: 0.66, x: 0.66, y: 0.34 },
                { glyph: "cloud.fill", colour: cloudColour, size: 0.82, x: 0.42, y: 0.6 }]
        case "cloud.fill":
            return [{ glyph: "cloud.fill", colour: cloudColour, size: 1, x: 0.5, y: 0.5 }]
        case "cloud.rain.fill":
            return [cloudAbove, { glyph: "drop.fill", colour: rainColour, size: 0.34, x: 0.34, y: 0.8 },
                { glyph: "drop.fill", colour: rainColour, size: 0.34, x: 0.66, y: 0.8 }]
        case "cloud.bolt.rain.fill":
            return [cloudAbove, { glyph: "bolt.fill", colour: sunColour, size: 0.42, x: 0.36, y: 0.8 },
                { glyph: "drop.fill", colour: rainColour, size: 0.32, x: 0.68, y: 0.8 }]
        case "cloud.snow.fill":
            return [cloudAbove, { glyph: "snowflake", colour: cloudColour, size: 0.3, x: 0.34, y: 0.82 },
                { glyph: "snowflake", colour: cloudColour, size: 0.3, x: 0.66, y: 0.82 }]
        case "cloud.fog.fill":
            return [cloudAbove, { glyph: "line.3.horizontal", colour: fogColour, size: 0.6, x: 0.5, y: 0.8 }]
        default:
            return [{ glyph: "sun.max.fill", colour: sunColour, size: 1, x: 0.5, y: 0.5 }]
        }
    }

    implicitWidth: pointSize * 1.2
    implicitHeight: pointSize * 1.2

    Repeater {
        model: symbol.parts

        delegate: SymbolImage {
            required property var modelData

            width: symbol.pointSize * modelData.size
            height: width
            x: symbol.width * modelData.x - width / 2
            y: symbol.height * modelData.y - height / 2
            symbolName: modelData.glyph
            pointSize: width
            color: modelData.colour
        }
    }
}
