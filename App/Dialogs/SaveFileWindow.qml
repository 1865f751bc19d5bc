import QtQuick
import QtQuick.Dialogs

// The save dialog in a window of its own (its options come from
// DialogSaveLocationChooser). Each request is answered once, by
// `answered`: the chosen file, or an empty url when the person cancelled or
// closed the window.
Window {
    id: window

    readonly property FileDialog dialog: fileDialog
    // The default button's title of a request that names none.
    readonly property string defaultAcceptLabel: qsTr("Save")

    signal answered(url file)

    width: 640
    height: 480
    flags: Qt.Dialog
    title: fileDialog.title

    onClosing: {
        if (fileDialog.visible)
            fileDialog.reject();
    }

    FileDialog {
        id: fileDialog

        parentWindow: window
        fileMode: FileDialog.SaveFile
        acceptLabel: window.defaultAcceptLabel

        onAccepted: {
            window.hide();
            window.answered(selectedFile);
        }
        onRejected: {
            window.hide();
            window.answered("");
        }
    }
}
