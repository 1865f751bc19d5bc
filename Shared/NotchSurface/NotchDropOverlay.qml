import QtQuick
import Larkspire.NotchSurface

// Makes the notch a drop target for files. Only drags that carry local file
// URLs are taken, and only while `destination` (a NotchDropDestination)
// accepts drops; anything else (text, web links, or no drop target at all) is
// refused. Whether a zone takes the files is asked at release. A drop that was
// not taken is answered as refused, and one that was taken as a copy where the
// source offers it, so the source deletes nothing the notch did not keep.
DropArea {
    id: overlay

    // acceptsDrops(), mode() and drop(zone, files); none refuses every drop.
    property NotchDropDestination destination: null
    // "tray" or "airDrop" under the pointer, empty when none; written only on change.
    property string targetedDropTarget

    function localFiles(urls) {
        const files = []
        for (let i = 0; i < urls.length; ++i) {
            const url = urls[i].toString()
            if (!url.startsWith("file:///")) {
                return []
            }
            files.push(urls[i])
        }
        return files
    }

    // The combined mode shows AirDrop on the left half and the tray on the right.
    function zoneAt(x) {
        const mode = destination !== null ? destination.mode() : "tray"
        return mode === "airDrop" || (mode === "combined" && x < width / 2) ? "airDrop" : "tray"
    }

    function target(x) {
        const zone = zoneAt(x)
        if (targetedDropTarget !== zone) {
            targetedDropTarget = zone
        }
    }

    onEntered: function (drag) {
        if (destination === null || !destination.acceptsDrops() || localFiles(drag.urls).length === 0) {
            drag.accepted = false
            return
        }
        target(drag.x)
    }
    onPositionChanged: function (drag) { target(drag.x) }
    onExited: targetedDropTarget = ""
    onDropped: function (drop) {
        const files = localFiles(drop.urls)
        const zone = zoneAt(drop.x)
        targetedDropTarget = ""
        if (destination === null || files.length === 0 || !destination.drop(zone, files)) {
            drop.accept(Qt.IgnoreAction)
            drop.accepted = false
            return
        }
        if (drop.supportedActions & Qt.CopyAction) {
            drop.accept(Qt.CopyAction)
        } else {
            drop.acceptProposedAction()
        }
    }
}
