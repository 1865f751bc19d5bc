import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A duration row of the Focus settings page: whole seconds from 1 to 5.
ColumnLayout {
    id: row

    property string title
    property string detail
    property real value
    property bool rowEnabled: true

    signal moved(real seconds)

    enabled: rowEnabled
    opacity: rowEnabled ? 1.0 : 0.5
    spacing: 4
    Layout.fillWidth: true

    RowLayout {
        Layout.fillWidth: true

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            Label {
                text: row.title
            }
            Label {
                text: row.detail
                font.pixelSize: 11
                opacity: 0.7
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "valueLabel"
            text: Math.round(row.value) + " s"
        }
    }

    Slider {
        objectName: "slider"
        from: 1
        to: 5
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: row.value
        Layout.fillWidth: true
        onMoved: row.moved(Math.round(value))
    }
}
