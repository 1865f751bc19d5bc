import QtQuick

// The system's materials as translucent fills, for the shapes a view fills
// with one: the program draws no blur behind them, so a material is its tint.
//   MaterialFill { material: "ultraThin"; radius: 15 }
Rectangle {
    // "ultraThin" or "ultraThick"
    property string material: "ultraThin"

    color: material === "ultraThick" ? Qt.rgba(0.16, 0.16, 0.17, 0.86) : Qt.rgba(0.55, 0.55, 0.58, 0.32)
}
