import QtQuick
import QtQuick.Dialogs

// The folder dialog in a window of its own (its options come from
// DialogFolderChooser). Each request is answered once, by `answered`: the
// chosen folder, or an empty url when the person cancelled or closed the window.
Window {
    id: window

    readonly property FolderDialog dialog: folderDialog

    signal answered(url file)

    width: 640
    height: 480
    flags: Qt.Dialog
    title: folderDialog.title
    onClosing: {
        if (folderDialog.visible)
            folderDialog.reject();
    }

    FolderDialog {
        id: folderDialog

        parentWindow: window
        onAccepted: {
            window.hide();
            window.answered(selectedFolder);
        }
        onRejected: {
            window.hide();
            window.answered("");
        }
    }
}
