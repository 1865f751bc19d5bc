import QtQuick
import QtQuick.Dialogs

// The colour panel in a window of its own, open until the person closes the
// window (its options, alpha and no buttons, come from DialogColorPanel).
Window {
    id: window

    readonly property ColorDialog dialog: colorDialog

    width: 300
    height: 560
    flags: Qt.Dialog
    title: qsTr("Colors")

    onClosing: colorDialog.close()

    ColorDialog {
        id: colorDialog

        parentWindow: window
        // Escape closes the dialog alone; the empty window goes with it.
        onVisibleChanged: {
            if (!visible)
                window.hide();
        }
    }
}
