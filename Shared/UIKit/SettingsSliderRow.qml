import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// A number within `from`…`to`: the title (with its optional description) and
// the value in the user's locale with `fractionLength` decimals and `suffix`
// on one line, the slider under them. A value outside the range shows the
// nearest end. Dragging reports each step through `edited`.
ColumnLayout {
    id: row

    property string title
    property string description
    property real from: 0
    property real to: 1
    property real step: 0
    property int fractionLength: 0
    property string suffix
    property real value: 0

    signal edited(real value)

    readonly property real shownValue: isFinite(value) ? Math.max(from, Math.min(to, value)) : from

    spacing: 8
    Accessible.role: Accessible.Slider
    Accessible.name: rowTexts.titleText

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        SettingsRowTexts {
            id: rowTexts
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: row.title
            description: row.description
        }
        AnimatedLevelText {
            objectName: "valueText"
            Layout.alignment: Qt.AlignTop
            value: row.shownValue
            fractionLength: row.fractionLength
            fontSize: 12
            suffix: row.suffix
            color: SettingsTheme.secondaryText
        }
    }
    Slider {
        id: slider
        objectName: "slider"
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        from: row.from
        to: row.to
        stepSize: row.step
        snapMode: row.step > 0 ? Slider.SnapAlways : Slider.NoSnap
        value: row.shownValue
        Accessible.name: rowTexts.titleText
        onMoved: {
            row.edited(value)
            value = Qt.binding(() => row.shownValue)
        }
    }
}
