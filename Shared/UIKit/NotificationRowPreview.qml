import QtQuick

// A notice row's preview: two single lines (the first white, the second
// smaller and secondary) when both texts are there; otherwise the one text,
// or the fallback in the secondary colour, on up to two lines.
Item {
    id: preview

    property string firstText
    property string secondText
    property string fallbackText

    readonly property bool hasBoth: firstText.length > 0 && secondText.length > 0
    readonly property string loneText: firstText.length > 0 ? firstText : secondText

    implicitHeight: hasBoth ? pair.implicitHeight : lone.implicitHeight

    Column {
        id: pair

        visible: preview.hasBoth
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 5
        spacing: 1.5

        Text {
            objectName: "notificationRowFirstLine"
            width: parent.width
            text: preview.firstText
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "notificationRowSecondLine"
            width: parent.width
            text: preview.secondText
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 10
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Text {
        id: lone

        objectName: "notificationRowLoneText"
        visible: !preview.hasBoth
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 5
        text: preview.loneText.length > 0 ? preview.loneText : preview.fallbackText
        textFormat: Text.PlainText
        color: preview.loneText.length > 0 ? "white" : Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 12
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
    }
}
