import QtQuick

// Steps two to four: an animation beside a column with title, text and an optional button.
// The column takes its width from the step, never from its texts' implicit sizes: the title's
// letters shrink to the width it gets and the text wraps to it, and a layout sizing them from
// what they report would move them again each time they answer.
Item {
    id: step

    property string animationName
    property bool bounce: false
    property color glowColor
    property string title
    property string message
    property string buttonTitle
    signal buttonClicked

    readonly property real animationSize: 64
    readonly property real spacing: 12

    OnboardingAnimation {
        objectName: "onboardingAnimation"
        width: step.animationSize
        height: step.animationSize
        name: step.animationName
        bounce: step.bounce
        glowColor: step.glowColor
    }

    Column {
        objectName: "onboardingStepTexts"
        x: step.animationSize + step.spacing
        width: Math.max(0, step.width - x)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        // One line, whole: where the notch is narrow (a screen of few points) the title's letters shrink to fit.
        Text {
            objectName: "onboardingStepTitle"
            width: parent.width
            text: step.title
            color: "white"
            font.pixelSize: 16
            font.weight: Font.DemiBold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "onboardingStepMessage"
            width: parent.width
            text: step.message
            color: Qt.rgba(0.6, 0.6, 0.6, 0.6)
            font.pixelSize: 12
            font.weight: Font.Medium
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        OnboardingStepButton {
            visible: step.buttonTitle !== ""
            title: step.buttonTitle
            onClicked: step.buttonClicked()
        }
    }
}
