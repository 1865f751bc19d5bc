pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.Clipboard

// The clipboard history panel in the expanded notch: the search field, the
// filter chips, the list (or what to say when there is nothing to list) and
// the keys. The keyboard drives it through the presenter; the view only draws
// the model and takes clicks and hovers.
Item {
    id: view
    objectName: "clipboardHistoryView"

    property ClipboardHistoryPanelModel model: null
    property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    property bool reduceMotion: MotionPreferences.reduceMotion
    // The fingerprint of the row under the pointer; empty when none is.
    property string hovered: ""

    readonly property bool hasModel: model !== null
    readonly property string query: hasModel ? model.query : ""
    readonly property string filter: hasModel ? model.filter : "all"
    readonly property bool canPaste: hasModel && model.canPaste
    readonly property bool canType: !hasModel || model.canType
    // "off", "empty", "noPins", "noMatches" or "list".
    readonly property string content: !hasModel || !model.isHistoryEnabled ? "off"
        : model.recordCount === 0 ? "empty"
        : model.visibleCount > 0 ? "list"
        : filter === "pinned" && query === "" ? "noPins" : "noMatches"

    // `model` itself: this handler may run before `hasModel` has followed it.
    onModelChanged: list.lastSelection = model !== null ? model.selection : ""

    function text(key, fallback) {
        return SettingsText.formatted(key, fallback, [], SettingsText.localeName)
    }

    readonly property var filterTitles: ({
        "all": text("clipboardHistory.filter.all", "All"),
        "pinned": text("clipboardHistory.filter.pinned", "Pinned"),
        "text": text("clipboardHistory.filter.text", "Text"),
        "links": text("clipboardHistory.filter.links", "Links"),
        "images": text("clipboardHistory.filter.images", "Images"),
        "files": text("clipboardHistory.filter.files", "Files")
    })

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: view.isDynamicIsland ? 14 : 42
        anchors.leftMargin: view.isDynamicIsland ? 16 : 30
        anchors.rightMargin: view.isDynamicIsland ? 16 : 30
        anchors.bottomMargin: 12
        spacing: 8

        // Search field.
        Rectangle {
            objectName: "clipboardHistorySearchBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            radius: 9
            color: Qt.rgba(1, 1, 1, 0.09)
            Accessible.role: view.canType ? Accessible.EditableText : Accessible.StaticText
            Accessible.name: view.canType ? view.text("clipboardHistory.search.placeholder", "Search clipboard history")
                : noTyping.text
            Accessible.description: view.query

            // Where the desktop keeps the keyboard from the notch, nothing typed
            // would reach the field: say so, in its place.
            Text {
                id: noTyping
                objectName: "clipboardHistoryNoTyping"
                anchors.fill: parent
                anchors.leftMargin: 11
                anchors.rightMargin: 11
                visible: !view.canType
                verticalAlignment: Text.AlignVCenter
                text: view.text("clipboardHistory.search.noKeyboard",
                    "This desktop keeps the keyboard from the notch: click an entry to copy it")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.6)
            }

            RowLayout {
                visible: view.canType
                anchors.fill: parent
                anchors.leftMargin: 11
                anchors.rightMargin: 11
                spacing: 7

                SymbolImage {
                    symbolName: "magnifyingglass"
                    pointSize: 12
                    semibold: true
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
                Row {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 1

                    ClipboardHistoryCaret {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.query === ""
                        reduceMotion: view.reduceMotion
                    }
                    Text {
                        objectName: "clipboardHistoryQuery"
                        anchors.verticalCenter: parent.verticalCenter
                        // Never below 0: while the bar has no room yet, a negative width
                        // would shrink the row, which shrinks this again, without end.
                        width: Math.max(0, Math.min(implicitWidth, parent.width - 3))
                        text: view.query === ""
                            ? view.text("clipboardHistory.search.placeholder", "Search clipboard history")
                            : view.query
                        textFormat: Text.PlainText
                        elide: view.query === "" ? Text.ElideRight : Text.ElideLeft
                        maximumLineCount: 1
                        font.pixelSize: 13
                        color: view.query === "" ? Qt.rgba(1, 1, 1, 0.38) : "white"
                    }
                    ClipboardHistoryCaret {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.query !== ""
                        reduceMotion: view.reduceMotion
                    }
                }
                Text {
                    objectName: "clipboardHistoryCount"
                    Layout.leftMargin: 8
                    text: SettingsText.formatted("clipboardHistory.count %lld", "%lld",
                        [view.hasModel ? view.model.visibleCount : 0], SettingsText.localeName)
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.4)
                }
            }
        }

        // Filter chips.
        Row {
            Layout.fillWidth: true
            spacing: 5

            Repeater {
                model: view.hasModel ? view.model.filters : []

                Rectangle {
                    id: chip

                    required property string modelData
                    readonly property bool current: view.filter === modelData

                    objectName: "clipboardHistoryFilter." + modelData
                    width: chipLabel.implicitWidth + 18
                    height: 22
                    radius: 11
                    color: current ? "white" : Qt.rgba(1, 1, 1, 0.08)
                    Accessible.role: Accessible.Button
                    Accessible.name: chipTitle.text
                    Accessible.selected: current
                    Behavior on color {
                        enabled: !view.reduceMotion
                        ColorAnimation { duration: 280; easing.type: Easing.OutCubic }
                    }

                    Row {
                        id: chipLabel
                        anchors.centerIn: parent
                        spacing: 3

                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: chip.modelData === "pinned"
                            symbolName: "pin.fill"
                            pointSize: 8
                            semibold: true
                            color: chipTitle.color
                        }
                        Text {
                            id: chipTitle
                            anchors.verticalCenter: parent.verticalCenter
                            text: view.filterTitles[chip.modelData]
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: chip.current ? Font.DemiBold : Font.Medium
                            color: chip.current ? "black" : Qt.rgba(1, 1, 1, 0.75)
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: view.model.chooseFilter(chip.modelData)
                    }
                }
            }
        }

        // The list, or what to say instead.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ClipboardHistoryEmptyState {
                objectName: "clipboardHistoryEmptyState"
                anchors.centerIn: parent
                visible: view.content !== "list"
                symbolName: view.content === "off" ? "clock.badge.xmark"
                    : view.content === "empty" ? "doc.on.clipboard"
                    : view.content === "noPins" ? "pin" : "magnifyingglass"
                title: view.content === "off" ? view.text("clipboardHistory.off.title", "Clipboard history is off")
                    : view.content === "empty" ? view.text("clipboardHistory.empty.title", "Nothing copied yet")
                    : view.content === "noPins" ? view.text("clipboardHistory.noPins.title", "No pinned items")
                    : view.text("clipboardHistory.noMatches.title", "No matches")
                detail: view.content === "off"
                    ? view.text("clipboardHistory.off.detail", "Turn on clipboard history in the Smart settings to keep what you copy.")
                    : view.content === "empty"
                    ? view.text("clipboardHistory.empty.detail", "What you copy appears here.")
                    : view.content === "noPins"
                    ? view.text("clipboardHistory.noPins.detail", "Pin an item with Ctrl+P to keep it here.")
                    : view.text("clipboardHistory.noMatches.detail", "Try another search or filter.")
                showsSettings: view.content === "off"
                settingsTitle: view.text("clipboardHistory.off.openSettings", "Open Settings")
                onOpenSettings: view.model.openSettings()
            }

            ListView {
                id: list
                objectName: "clipboardHistoryList"
                anchors.fill: parent
                visible: view.content === "list"
                clip: true
                spacing: 2
                // Rows are made when they come into view, never ahead of time in the background:
                // the list is rebuilt on every keystroke, which would cancel rows still being made.
                cacheBuffer: 0
                boundsBehavior: Flickable.StopAtBounds
                model: view.hasModel ? view.model.rows : null
                // A pin, a delete or a filter moves the rows with a spring; what typing
                // narrows or widens, and everything under reduced motion, changes at once.
                readonly property bool animatesChanges: view.hasModel && view.model.rows.animatesChanges
                    && !view.reduceMotion
                readonly property var reloadCurve: AnimationCurves.spring(0.32, 0.82)
                add: Transition {
                    enabled: list.animatesChanges
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: list.reloadCurve.duration; easing: list.reloadCurve.easing }
                }
                remove: Transition {
                    enabled: list.animatesChanges
                    NumberAnimation { property: "opacity"; to: 0; duration: list.reloadCurve.duration; easing: list.reloadCurve.easing }
                }
                move: Transition {
                    enabled: list.animatesChanges
                    NumberAnimation { property: "y"; duration: list.reloadCurve.duration; easing: list.reloadCurve.easing }
                    NumberAnimation { property: "opacity"; to: 1; duration: list.reloadCurve.duration }
                }
                displaced: Transition {
                    enabled: list.animatesChanges
                    NumberAnimation { property: "y"; duration: list.reloadCurve.duration; easing: list.reloadCurve.easing }
                    NumberAnimation { property: "opacity"; to: 1; duration: list.reloadCurve.duration }
                }
                // The selection the list last followed; a change from it scrolls, the first showing does not.
                property string lastSelection
                Component.onCompleted: lastSelection = view.hasModel ? view.model.selection : ""

                Connections {
                    target: view.model
                    function onChanged() {
                        const selection = view.model.selection
                        if (selection !== list.lastSelection) {
                            list.lastSelection = selection
                            if (selection !== "" && view.model.selectedRow >= 0) {
                                list.positionViewAtIndex(view.model.selectedRow, ListView.Contain)
                            }
                        }
                    }
                }

                delegate: ClipboardHistoryRow {
                    id: entry
                    selected: view.hasModel && view.model.selection === entry.fingerprint
                    hovered: view.hovered === entry.fingerprint
                    previewOnlyText: view.text("clipboardHistory.previewOnly", "Preview only")
                    imageTitle: view.text("clipboardHistory.image", "Image")
                    itemTitle: view.text("clipboardHistory.item", "Item")
                    pinHelp: view.text("clipboardHistory.pin", "Pin")
                    unpinHelp: view.text("clipboardHistory.unpin", "Unpin")
                    deleteHelp: view.text("clipboardHistory.delete", "Delete")
                    onHoverMoved: inside => {
                        if (inside) {
                            view.hovered = entry.fingerprint
                        } else if (view.hovered === entry.fingerprint) {
                            view.hovered = ""
                        }
                    }
                    onActivated: view.model.activate(entry.index)
                    onPinToggled: view.model.togglePin(entry.index)
                    onDeleted: view.model.remove(entry.index)
                }
            }
        }

        // The keys, while they reach the panel.
        RowLayout {
            objectName: "clipboardHistoryFooter"
            visible: view.canType
            Layout.fillWidth: true
            spacing: 12

            ClipboardHistoryHint {
                objectName: "clipboardHistoryHint.paste"
                visible: view.canPaste
                keyCap: "\u21A9"
                label: view.text("clipboardHistory.hint.paste", "Paste")
            }
            ClipboardHistoryHint {
                objectName: "clipboardHistoryHint.copy"
                keyCap: view.canPaste ? "Ctrl\u21A9" : "\u21A9"
                label: view.text("clipboardHistory.hint.copy", "Copy")
            }
            ClipboardHistoryHint {
                keyCap: "Ctrl P"
                label: view.text("clipboardHistory.hint.pin", "Pin")
            }
            ClipboardHistoryHint {
                keyCap: "Ctrl\u232B"
                label: view.text("clipboardHistory.hint.delete", "Delete")
            }
            ClipboardHistoryHint {
                keyCap: "\u21E5"
                label: view.text("clipboardHistory.hint.filter", "Filter")
            }
            Item {
                Layout.fillWidth: true
            }
            ClipboardHistoryHint {
                keyCap: "esc"
                label: view.text("clipboardHistory.hint.close", "Close")
            }
        }
    }
}
