import QtQuick

// Makes the notch a drop target for files. Only drops that carry local file
// URLs are taken; anything else (text, web links) is refused. Whether a zone
// takes files is asked at drop time: `acceptsTray()` / `acceptsAirDrop()`.
DropArea {
    id: overlay

    property var acceptsTray: function () { return true }
    property var acceptsAirDrop: function () { return false }
    // "tray" or "airDrop" under the pointer, empty when none; written only on change.
    property string targetedDropTarget

    signal trayDrop(var urls)
    signal airDropDrop(var urls)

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

    function zoneAt(x) {
        return acceptsAirDrop() && x < width / 2 ? "airDrop" : "tray"
    }

    onEntered: function (drag) {
        if (localFiles(drag.urls).length === 0) {
            drag.accepted = false
            return
        }
        const zone = zoneAt(drag.x)
        if (targetedDropTarget !== zone) {
            targetedDropTarget = zone
        }
    }
    onPositionChanged: function (drag) {
        const zone = zoneAt(drag.x)
        if (targetedDropTarget !== zone) {
            targetedDropTarget = zone
        }
    }
    onExited: targetedDropTarget = ""
    onDropped: function (drop) {
        const files = localFiles(drop.urls)
        const zone = zoneAt(drop.x)
        targetedDropTarget = ""
        if (files.length === 0) {
            drop.accepted = false
            return
        }
        if (zone === "tray" && acceptsTray()) {
            trayDrop(files)
            drop.acceptProposedAction()
        } else if (zone === "airDrop" && acceptsAirDrop()) {
            airDropDrop(files)
            drop.acceptProposedAction()
        } else {
            drop.accepted = false
        }
    }
}
