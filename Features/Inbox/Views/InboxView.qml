pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Inbox

// The "Needs a reply" home page: why the inbox cannot run, that nothing needs
// a reply, or the best three messages with their Smart controls. Its header
// carries the options menu (source, refresh, clear, how it works). Becoming
// the shown page ranks again, which also checks the switches and Mail's data.
Item {
    id: view

    property InboxViewModel model: null
    // Whether this page is the pager's shown page. The pager makes its pages
    // only while they are on screen, so a page starts out shown.
    property bool isActive: true
    property bool showsFinePrint: false

    readonly property bool hasModel: model !== null
    readonly property color purple: "#AF52DE"
    readonly property color blue: "#0A84FF"
    readonly property color green: "#30D158"
    readonly property color orange: "#FF9500"
    readonly property color red: "#FF453A"
    readonly property var availableSources: [{ kind: "appleMail", name: "Apple Mail" }]

    function recomputeIfShown() {
        if (view.isActive && view.model !== null)
            view.model.recompute()
    }

    objectName: "inboxView"
    onIsActiveChanged: recomputeIfShown()
    onModelChanged: recomputeIfShown()
    onShowsFinePrintChanged: finePrint.isPresented = showsFinePrint
    Component.onCompleted: recomputeIfShown()

    PanelFinePrint {
        id: finePrint
        objectName: "inboxFinePrint"
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        text: "Ranked on this computer from mail Larkspire has already seen. Ask Smart (\u2726) on a single "
            + "message to send its sender, subject, and a shortened preview. Nothing is sent just because "
            + "Inbox Smart is on."
        // Its close control clears `isPresented` itself.
        onIsPresentedChanged: view.showsFinePrint = isPresented

        ColumnLayout {
            anchors.fill: parent
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "inboxTitle"
                    text: "Needs a reply"
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
                Rectangle {
                    implicitWidth: betaText.implicitWidth + 10
                    implicitHeight: 15
                    radius: height / 2
                    color: Qt.rgba(view.orange.r, view.orange.g, view.orange.b, 0.18)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Beta feature"
                    Text {
                        id: betaText
                        anchors.centerIn: parent
                        text: "BETA"
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.bold: true
                        color: view.orange
                    }
                }
                Item { Layout.fillWidth: true }
                PressableButton {
                    id: optionsButton
                    objectName: "inboxOptions"
                    implicitWidth: 26
                    implicitHeight: 26
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "Inbox options"
                    onClicked: optionsMenu.open()
                    contentItem: SymbolImage {
                        symbolName: "ellipsis"
                        pointSize: 12
                        semibold: true
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                    background: Rectangle {
                        radius: width / 2
                        color: Qt.rgba(1, 1, 1, 0.1)
                    }

                    // The source picker is the menu's first section, under its title.
                    PanelMenu {
                        id: optionsMenu
                        objectName: "inboxOptionsMenu"
                        title: "Source"
                        // Under the button and ending at its trailing edge, inside the notch.
                        x: optionsButton.width - width
                        y: optionsButton.height

                        Instantiator {
                            model: view.availableSources
                            onObjectAdded: (index, object) => optionsMenu.insertItem(index, object)
                            onObjectRemoved: (index, object) => optionsMenu.removeItem(object)
                            delegate: PanelMenuItem {
                                id: sourceItem
                                required property var modelData
                                objectName: "inboxSource:" + modelData.kind
                                text: modelData.name
                                checkable: true
                                checked: view.hasModel && view.model.kind === modelData.kind
                                onTriggered: {
                                    view.model.select(sourceItem.modelData.kind)
                                    sourceItem.checked = Qt.binding(
                                        () => view.hasModel && view.model.kind === sourceItem.modelData.kind)
                                }
                            }
                        }
                        PanelMenuSeparator { }
                        PanelMenuItem {
                            objectName: "inboxRefresh"
                            text: "Refresh"
                            onTriggered: view.model.recompute()
                        }
                        PanelMenuItem {
                            objectName: "inboxClear"
                            text: "Clear"
                            onTriggered: view.model.clear()
                        }
                        PanelMenuSeparator { }
                        PanelMenuItem {
                            objectName: "inboxHowItWorks"
                            text: "How Inbox works"
                            onTriggered: view.showsFinePrint = true
                        }
                    }
                }
            }

            InboxNote {
                objectName: "inboxDisconnected"
                visible: view.hasModel && !view.model.isConnected
                symbol: "envelope.fill"
                tint: Qt.rgba(view.blue.r, view.blue.g, view.blue.b, 0.85)
                spacing: 8
                title: view.hasModel ? view.model.reason : ""
                titleSize: 12
                titleWeight: Font.Normal
            }
            InboxNote {
                objectName: "inboxCaughtUp"
                visible: view.hasModel && view.model.isConnected && view.model.topReplies.length === 0
                symbol: "checkmark.circle.fill"
                tint: Qt.rgba(view.green.r, view.green.g, view.green.b, 0.85)
                spacing: 4
                title: "You're all caught up"
                titleSize: 13
                titleWeight: Font.Medium
                detail: "Nothing looks like it needs a reply"
            }
            ScrollView {
                objectName: "inboxReplies"
                visible: view.hasModel && view.model.isConnected && view.model.topReplies.length > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                ScrollBar.vertical.policy: ScrollBar.AlwaysOff
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                contentWidth: availableWidth

                Column {
                    id: replies
                    width: parent.width
                    spacing: 4
                    Repeater {
                        model: view.hasModel ? view.model.topReplies : []
                        delegate: Rectangle {
                            id: row
                            required property var modelData
                            readonly property string messageID: modelData.id
                            readonly property string semanticType: view.model.semanticTypes[messageID] ?? ""
                            readonly property string ask: view.model.smartAsks[messageID] ?? ""
                            readonly property string failure: ask.length > 0 ? view.model.smartFailure(messageID) : ""

                            objectName: "inboxRow:" + messageID
                            width: replies.width
                            implicitHeight: rowContent.implicitHeight + 12
                            radius: 10
                            color: Qt.rgba(1, 1, 1, 0.06)
                            Accessible.role: Accessible.Grouping
                            Accessible.name: row.modelData.sender
                            ToolTip.visible: rowHover.hovered && row.modelData.snippet.length > 0
                            ToolTip.delay: 600
                            ToolTip.text: row.modelData.snippet
                            HoverHandler { id: rowHover }

                            RowLayout {
                                id: rowContent
                                anchors.fill: parent
                                anchors.leftMargin: 10
                                anchors.rightMargin: 10
                                anchors.topMargin: 6
                                anchors.bottomMargin: 6
                                spacing: 10

                                Rectangle {
                                    objectName: "inboxUnreadDot"
                                    implicitWidth: 7
                                    implicitHeight: 7
                                    radius: 3.5
                                    color: row.modelData.isUnread ? view.blue : "transparent"
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1

                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 6
                                        Text {
                                            objectName: "inboxSender"
                                            Layout.fillWidth: row.semanticType.length === 0
                                            text: row.modelData.sender
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                            font.pixelSize: 13
                                            font.weight: Font.DemiBold
                                            color: "white"
                                        }
                                        Text {
                                            objectName: "inboxSemanticType"
                                            Layout.fillWidth: true
                                            visible: row.semanticType.length > 0
                                            text: row.semanticType
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                            font.pixelSize: 10
                                            font.weight: Font.Medium
                                            color: view.purple
                                        }
                                    }
                                    Text {
                                        objectName: "inboxSubject"
                                        Layout.fillWidth: true
                                        text: row.modelData.subject.length > 0 ? row.modelData.subject : "No subject"
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        font.pixelSize: 12
                                        color: Qt.rgba(1, 1, 1, 0.6)
                                    }
                                    Text {
                                        objectName: "inboxFailure"
                                        Layout.fillWidth: true
                                        visible: row.failure.length > 0
                                        text: row.failure
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        font.pixelSize: 10
                                        color: row.ask === "keptLocal" ? Qt.rgba(1, 1, 1, 0.45)
                                                                       : Qt.rgba(view.red.r, view.red.g, view.red.b, 0.9)
                                    }
                                }
                                BusyIndicator {
                                    objectName: "inboxAsking"
                                    visible: row.semanticType.length === 0 && row.ask === "pending"
                                    running: visible
                                    implicitWidth: 16
                                    implicitHeight: 16
                                    Accessible.name: "Asking Smart about " + row.modelData.sender
                                }
                                SymbolImage {
                                    objectName: "inboxKeptLocal"
                                    visible: row.semanticType.length === 0 && row.ask === "keptLocal"
                                    symbolName: "lock.shield.fill"
                                    pointSize: 12
                                    color: Qt.rgba(1, 1, 1, 0.45)
                                    Accessible.name: "Kept on this computer by Secret Guard"
                                    ToolTip.visible: lockHover.hovered
                                    ToolTip.delay: 600
                                    ToolTip.text: "Secret Guard kept this message on this computer"
                                    HoverHandler { id: lockHover }
                                }
                                PanelIconButton {
                                    objectName: "inboxRetrySmart"
                                    visible: row.semanticType.length === 0 && row.ask === "failed"
                                    systemName: "arrow.clockwise"
                                    tint: view.purple
                                    size: 22
                                    isFilled: true
                                    label: "Try Smart again for " + row.modelData.sender
                                    onClicked: view.model.requestSmartTriage(row.messageID)
                                }
                                PanelIconButton {
                                    objectName: "inboxAskSmart"
                                    visible: row.semanticType.length === 0 && row.ask.length === 0 && view.model.hasSmartProvider
                                             && view.model.isSmartAllowedNow
                                    systemName: "sparkles"
                                    tint: view.purple
                                    size: 22
                                    isFilled: true
                                    label: "Ask Smart about " + row.modelData.sender
                                    ToolTip.visible: hovered
                                    ToolTip.delay: 600
                                    ToolTip.text: "Ask Smart what this is"
                                    onClicked: view.model.requestSmartTriage(row.messageID)
                                }
                                Text {
                                    objectName: "inboxReceived"
                                    text: row.modelData.receivedTime
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                    color: Qt.rgba(1, 1, 1, 0.45)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A note in the middle of the page, placed by a column, not a layout: a
    // layout kept the reason one line high when the page came in at another
    // width, and cut it to that line.
    component InboxNote: Item {
        id: note
        property string symbol
        property color tint
        property string title
        property int titleSize
        property int titleWeight
        property string detail
        property alias spacing: noteColumn.spacing

        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: noteColumn.implicitHeight

        Column {
            id: noteColumn
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                symbolName: note.symbol
                pointSize: 22
                color: note.tint
            }
            Text {
                objectName: "inboxNoteTitle"
                width: parent.width
                text: note.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: note.titleSize
                font.weight: note.titleWeight
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            Text {
                objectName: "inboxNoteDetail"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: note.detail.length > 0
                text: note.detail
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Qt.rgba(1, 1, 1, 0.4)
            }
        }
    }
}
