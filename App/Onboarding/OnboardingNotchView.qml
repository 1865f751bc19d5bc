import QtQuick
import QtQuick.Layouts
import Larkspire.Onboarding

// One step of the first-run walk-through inside the notch: Skip and the step
// counter on top, the step in the middle, Back and Next (or Get started) below.
// `model` is the onboarding handler. The counter's digits are the font's own
// figures, which are tabular in the desktop's sans fonts (Qt 6.4 cannot ask for
// the OpenType feature).
Item {
    id: view

    property NotchOnboardingEventsHandler model
    property string step: "first"
    property int stepNumber: 1
    readonly property bool isDynamicIsland: model ? model.isDynamicIsland() : true
    readonly property var order: ["first", "second", "third", "fourth"]

    function label(key, fallback) {
        return model ? model.text(key, fallback) : fallback
    }
    function goTo(offset) {
        model.presentStep(order[order.indexOf(step) + offset])
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 18 : 40
        anchors.rightMargin: view.isDynamicIsland ? 18 : 40
        anchors.topMargin: (view.isDynamicIsland ? 14 : 18) + (view.isDynamicIsland ? 2 : 6)
        anchors.bottomMargin: view.isDynamicIsland ? 14 : 18
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "onboardingSkip"
                text: view.label("onboarding.skip", "Skip")
                color: "grey"
                font.pixelSize: 11
                font.weight: Font.Medium
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.model.finish()
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 12
            }
            Text {
                text: view.label("onboarding.progress", "%1 / %2").arg(view.stepNumber).arg(4)
                color: Qt.rgba(0.5, 0.5, 0.5, 0.8)
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            OnboardingAnimation {
                objectName: "onboardingWelcome"
                visible: view.step === "first"
                anchors.centerIn: parent
                width: 160
                height: 52
                name: "welcome"
                lastFrame: 240
            }
            OnboardingStepView {
                visible: view.step === "second"
                anchors.fill: parent
                animationName: "confirm"
                bounce: true
                glowColor: "green"
                title: "Confirm all permissions"
                message: "You need to make sure that the application has been granted permission."
                buttonTitle: view.label("onboarding.openPermissions", "Open Permissions")
                onButtonClicked: view.model.openPermissions()
            }
            OnboardingStepView {
                visible: view.step === "third"
                anchors.fill: parent
                animationName: "star"
                bounce: true
                glowColor: "yellow"
                title: "Make it yours"
                message: "Explore modules from Settings to make the notch yours."
                buttonTitle: view.label("onboarding.openSettings", "Open Settings")
                onButtonClicked: view.model.openSettings()
            }
            OnboardingStepView {
                visible: view.step === "fourth"
                anchors.fill: parent
                animationName: "confirm"
                glowColor: "green"
                title: "You're all set"
                message: "Larkspire is ready in your notch."
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                visible: view.step !== "first"
                text: view.label("onboarding.back", "Back")
                color: "grey"
                font.pixelSize: 12
                font.weight: Font.Medium
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.goTo(-1)
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 12
            }
            OnboardingPrimaryButton {
                objectName: "onboardingPrimary"
                title: view.step === "fourth" ? view.label("onboarding.getStarted", "Get started")
                                              : view.label("onboarding.next", "Next")
                onClicked: view.step === "fourth" ? view.model.finish() : view.goTo(1)
            }
        }
    }
}
