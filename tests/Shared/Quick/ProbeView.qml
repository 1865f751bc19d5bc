import QtQuick

// A content view for the surface's tests: white, filling the notch, with the
// label and model the notch hands it.
Rectangle {
    property string label
    property QtObject model: null
    color: "white"
}
