import QtQuick

// The AirDrop glyph, drawn in blue.
Image {
    source: "airdrop.blue.svg"
    sourceSize.width: width * 2
    sourceSize.height: height * 2
    fillMode: Image.PreserveAspectFit
}
