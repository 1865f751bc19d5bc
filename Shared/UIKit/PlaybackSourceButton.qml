import QtQuick

// The tappable source-application icon: only dims while pressed.
PressableButton {
    pressedOpacity: 0.4
    pressedScale: 1
}
