import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs

// The open dialog in a window of its own (its options come from
// DialogOpenFileChooser). Each request is answered once, by `answered`: the
// chosen file, or an empty url when the person cancelled or closed the window.
// Qt's dialog picks files or folders, never both: where a folder may be
// chosen, a button under the file dialog swaps it for the folder dialog (and
// back), which answers the chosen folder the same way.
Window {
    id: window

    readonly property FileDialog dialog: fileDialog
    readonly property FolderDialog folderDialog: folderDialog
    // Whether the request lets a folder be chosen instead of a file.
    property bool allowsFolders: false
    // The dialog being put away for the other one answers nothing.
    property bool isSwapping: false

    signal answered(url file)

    function finish(file) {
        if (isSwapping)
            return;
        // A new request rejects the file dialog while the folder dialog may be open.
        isSwapping = true;
        if (folderDialog.visible)
            folderDialog.close();
        if (fileDialog.visible)
            fileDialog.close();
        isSwapping = false;
        hide();
        answered(file);
    }
    function swap(from, to) {
        isSwapping = true;
        to.currentFolder = from.currentFolder;
        from.reject();
        isSwapping = false;
        to.open();
    }

    width: 640
    height: allowsFolders ? 540 : 480
    flags: Qt.Dialog
    title: fileDialog.title

    onClosing: {
        if (fileDialog.visible)
            fileDialog.reject();
        if (folderDialog.visible)
            folderDialog.reject();
    }

    FileDialog {
        id: fileDialog

        parentWindow: window
        fileMode: FileDialog.OpenFile
        // The swap button beside it stays usable.
        modality: window.allowsFolders ? Qt.NonModal : Qt.WindowModal

        onAccepted: window.finish(selectedFile)
        onRejected: window.finish("")
    }

    FolderDialog {
        id: folderDialog

        parentWindow: window
        modality: Qt.NonModal
        title: fileDialog.title
        acceptLabel: fileDialog.acceptLabel

        onAccepted: window.finish(selectedFolder)
        onRejected: window.finish("")
    }

    Button {
        objectName: "swapDialogButton"
        visible: window.allowsFolders
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        text: folderDialog.visible ? qsTr("Choose a File Instead…") : qsTr("Choose a Folder Instead…")
        onClicked: {
            if (folderDialog.visible)
                window.swap(folderDialog, fileDialog);
            else
                window.swap(fileDialog, folderDialog);
        }
    }
}
