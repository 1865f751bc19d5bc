import QtQuick
import QtQuick.Layouts

// Steps two to four: an animation beside a column with title, text and an optional button.
RowLayout {
    id: step

    property string animationName
    property bool bounce: false
    property color glowColor
    property string title
    property string message
    property string buttonTitle
    signal buttonClicked

    spacing: 12

    OnboardingAnimation {
        objectName: "onboardingAnimation"
        Layout.preferredWidth: 64
        Layout.preferredHeight: 64
        Layout.alignment: Qt.AlignTop
        name: step.animationName
        bounce: step.bounce
        glowColor: step.glowColor
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6

        // One line, whole: where the notch is narrow (a screen of few points) the title's letters shrink to fit.
        Text {
            objectName: "onboardingStepTitle"
            text: step.title
            color: "white"
            font.pixelSize: 16
            font.weight: Font.DemiBold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Text {
            text: step.message
            color: Qt.rgba(0.6, 0.6, 0.6, 0.6)
            font.pixelSize: 12
            font.weight: Font.Medium
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        OnboardingStepButton {
            visible: step.buttonTitle !== ""
            title: step.buttonTitle
            onClicked: step.buttonClicked()
        }
    }
}
