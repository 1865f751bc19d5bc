import QtQuick
import QtQuick.Dialogs

// A warning in a window of its own, which closes with it (its one OK button
// comes from DialogWarningMessage).
Window {
    id: window

    readonly property MessageDialog dialog: messageDialog

    width: 360
    height: 220
    flags: Qt.Dialog
    modality: Qt.ApplicationModal
    title: messageDialog.title

    onClosing: messageDialog.close()

    MessageDialog {
        id: messageDialog

        parentWindow: window
        onVisibleChanged: {
            if (!visible)
                window.hide();
        }
    }
}
