pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.Motion

// Single-choice picker of the settings pages: one card per option in a row,
// the option's name under it; the selected card bordered and tinted in the
// accent colour. Clicking a card writes `selection` (with a 0.15 s ease-in-out
// change of borders, tints and captions). Faces are drawn by `cardFace`, whose
// root declares `option` and `isSelected`, given per card; `symbolName` gives
// symbol cards instead. A face is made with createObject, not by a Loader: the
// faces' `option` and `isSelected` are required, and a Loader sets no initial
// property of a component it is given (Qt 6.4's Loader cannot even make a
// component bound to its file's ids, as the faces of pages with that pragma are).
ColumnLayout {
    id: picker

    property var selection
    property var options: []
    // option -> text of its caption (also the header's trailing text)
    property var title: function (option) { return String(option) }
    property string headerTitle
    property string headerDescription
    property real itemHeight: 60
    property url lightBackgroundImage
    property url darkBackgroundImage
    property bool isDarkScheme: true
    property color accentColor: palette.highlight
    // option -> symbol name, for symbol cards
    property var symbolName: null
    property Component cardFace: null

    signal selected(var option)

    readonly property url backgroundImage: isDarkScheme ? darkBackgroundImage : lightBackgroundImage
    readonly property var changeCurve: AnimationCurves.easeInOut(0.15)
    // Room on either side of a card's face.
    readonly property real faceInset: 12

    function titleOf(option) { return picker.title.call(null, option) }

    spacing: 12

    // Placed by anchors, not a row layout: a row laid out with the former
    // choice's width kept it when a longer choice replaced it ("Specific Di…").
    Item {
        visible: picker.headerTitle.length > 0
        Layout.fillWidth: true
        implicitHeight: Math.max(headerTexts.implicitHeight, headerSelection.implicitHeight)
        ColumnLayout {
            id: headerTexts
            anchors.left: parent.left
            anchors.right: headerSelection.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: picker.headerTitle
                textFormat: Text.PlainText
                color: palette.windowText
            }
            Text {
                visible: picker.headerDescription.length > 0
                text: picker.headerDescription
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: palette.placeholderText
            }
        }
        Text {
            id: headerSelection
            objectName: "headerSelection"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.ceil(headerSelectionMetrics.advanceWidth), picker.width / 2)
            text: picker.selection === undefined ? "" : picker.titleOf(picker.selection)
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: palette.placeholderText
            elide: Text.ElideRight
            maximumLineCount: 1
            TextMetrics {
                id: headerSelectionMetrics
                font: headerSelection.font
                text: headerSelection.text
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Repeater {
            model: picker.options

            ColumnLayout {
                id: card
                required property var modelData
                readonly property bool isSelected: picker.selection === modelData
                objectName: "card:" + String(modelData)
                Layout.fillWidth: true
                // One preferred width for all: the row shares its width out evenly, whatever the titles.
                Layout.preferredWidth: 1
                spacing: 8

                Item {
                    id: tile
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(picker.itemHeight, faceHost.implicitHeight,
                        symbolFace.visible ? symbolFace.implicitHeight : 0)
                    Layout.minimumHeight: picker.itemHeight

                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: picker.isDarkScheme ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : Qt.rgba(0.5, 0.5, 0.5, 0.1)
                    }
                    // The picture filling the card, cut to its rounded corners.
                    RoundedPicture {
                        objectName: "cardPicture"
                        anchors.fill: parent
                        source: picker.backgroundImage
                        radius: 10
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: picker.accentColor
                        opacity: card.isSelected ? (picker.isDarkScheme ? 0.1 : 0.06) : 0
                        Behavior on opacity { NumberAnimation { duration: picker.changeCurve.duration; easing: picker.changeCurve.easing } }
                    }
                    Item {
                        id: faceHost
                        objectName: "cardFace"
                        property Item face: null
                        anchors.fill: parent
                        anchors.leftMargin: picker.faceInset
                        anchors.rightMargin: picker.faceInset
                        implicitHeight: face ? face.implicitHeight : 0
                        Component.onCompleted: {
                            if (!picker.symbolName && picker.cardFace) {
                                face = picker.cardFace.createObject(faceHost, {
                                    option: card.modelData,
                                    isSelected: Qt.binding(() => card.isSelected)
                                }) as Item
                            }
                        }
                    }
                    CustomPickerSymbolView {
                        id: symbolFace
                        anchors.centerIn: parent
                        visible: !!picker.symbolName
                        symbolName: visible ? picker.symbolName.call(null, card.modelData) : ""
                        isSelected: card.isSelected
                        accentColor: picker.accentColor
                    }
                    Rectangle {
                        objectName: "cardBorder"
                        anchors.fill: parent
                        radius: 10
                        color: "transparent"
                        border.width: card.isSelected ? 2 : 1
                        border.color: card.isSelected ? Qt.rgba(picker.accentColor.r, picker.accentColor.g, picker.accentColor.b, 0.9)
                                                      : Qt.rgba(0.5, 0.5, 0.5, 0.1)
                        Behavior on border.width { NumberAnimation { duration: picker.changeCurve.duration; easing: picker.changeCurve.easing } }
                        Behavior on border.color { ColorAnimation { duration: picker.changeCurve.duration; easing: picker.changeCurve.easing } }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            picker.selection = card.modelData
                            picker.selected(card.modelData)
                        }
                    }
                }
                Text {
                    objectName: "cardCaption"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: picker.titleOf(card.modelData)
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: card.isSelected ? picker.accentColor : palette.placeholderText
                    Behavior on color { ColorAnimation { duration: picker.changeCurve.duration; easing: picker.changeCurve.easing } }
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
