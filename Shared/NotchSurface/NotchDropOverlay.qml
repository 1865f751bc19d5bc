import QtQuick
import Larkspire.NotchSurface

// Makes the notch a drop target for files. Only drags that carry local file
// URLs are taken (a mixed drag gives its files), never a drag out of the file
// tray, and only while `destination` (a NotchDropDestination) accepts drops.
// While such a drag is over the notch the zone under the pointer is reported;
// over no zone (a margin, the gap between two zones) the drag stays targeted
// but no drop is offered. A drop that was not taken is answered as refused,
// and one that was taken as a copy where the source offers it, so the source
// deletes nothing the notch did not keep. Clicks pass through to the notch.
DropArea {
    id: overlay

    // accepts(), zoneAt(), reportTargeting() and drop(); none refuses every drop.
    property NotchDropDestination destination: null
    // "tray" or "airDrop" under the pointer, empty when none; written only on change.
    property string targetedDropTarget

    function report(isTargeted, zone) {
        if (targetedDropTarget !== zone) {
            targetedDropTarget = zone
        }
        if (destination !== null) {
            destination.reportTargeting(isTargeted, zone)
        }
    }

    function evaluate(drag) {
        if (destination === null || !destination.accepts(drag.formats, drag.urls)) {
            report(false, "")
            drag.accepted = false
            return
        }
        const zone = destination.zoneAt(drag.x, drag.y, width, height)
        report(true, zone)
        drag.accepted = zone !== ""
    }

    onEntered: function (drag) {
        evaluate(drag)
        // Over no zone yet: still followed, so the zone lights up once the pointer reaches it.
        if (destination !== null && destination.accepts(drag.formats, drag.urls)) {
            drag.accepted = true
        }
    }
    onPositionChanged: function (drag) { evaluate(drag) }
    onExited: report(false, "")
    onDropped: function (drop) {
        const accepted = destination !== null && destination.accepts(drop.formats, drop.urls)
        const zone = accepted ? destination.zoneAt(drop.x, drop.y, width, height) : ""
        const taken = zone !== "" && destination.drop(zone, destination.fileURLs(drop.urls))
        report(false, "")
        if (!taken) {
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
