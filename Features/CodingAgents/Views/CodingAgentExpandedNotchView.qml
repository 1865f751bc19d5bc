pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Gestures
import Larkspire.Features.CodingAgents

// The expanded coding-agents panel about the first session: the agent, its
// project and task, a pill with the phase and the turn's running time, the
// latest three steps, the lines changed and the rate-limit windows. Other
// sessions are only counted. A home button and a sideways swipe open the home
// pages. Log texts are plain text, never markup.
Item {
    id: view

    property CodingAgentsViewModel model
    property bool showsHomeButton: true

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property var session: model ? model.primarySession : ({})
    readonly property bool hasSession: model !== null && model.sessionCount > 0
    readonly property color accent: session.accentColor ?? "white"
    readonly property color green: "#34C759"
    readonly property var visibleSteps: {
        const steps = session.steps ?? []
        return steps.length <= 3 ? steps : steps.slice(steps.length - 3)
    }
    readonly property bool showsStatusRow: hasSession && !session.isFinished && !session.hasActiveStep
        && (session.status ?? null) !== null && visibleSteps.length > 0
    readonly property var stepSpring: AnimationCurves.spring(0.35, 0.85)
    // The turn's time, ticking once a second while the turn runs.
    property real tickMs: model ? model.currentTimeMs() : 0

    function followSteps() {
        stepRows.follow(visibleSteps.map(step => ({
            stepID: step.id, isComplete: step.isComplete, doneText: step.doneText, activeText: step.activeText
        })))
    }
    function openHome() {
        if (view.model) {
            view.model.openHome()
        }
    }

    objectName: "codingAgentExpandedNotchView"
    onVisibleStepsChanged: followSteps()
    Component.onCompleted: followSteps()

    Timer {
        interval: 1000
        repeat: true
        running: view.visible && view.hasSession && !(view.session.isFinished ?? true)
        onTriggered: view.tickMs = view.model ? view.model.currentTimeMs() : Date.now()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    NotchHorizontalSwipeArea {
        objectName: "codingAgentsSwipe"
        anchors.fill: parent
        isSwipeEnabled: view.showsHomeButton
        onSwipedForward: view.openHome()
        onSwipedBack: view.openHome()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: view.isDynamicIsland ? 16 : 46 * view.notchScale
        anchors.leftMargin: view.isDynamicIsland ? 22 : 38
        anchors.rightMargin: view.isDynamicIsland ? 22 : 38
        anchors.bottomMargin: view.isDynamicIsland ? 16 : 12
        spacing: 8
        visible: view.hasSession

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            RowLayout {
                Layout.fillWidth: true
                spacing: 7

                CodingAgentBadge {
                    tool: view.session.tool ?? ""
                    size: 18
                    accentColor: view.accent
                    iconSource: view.model && view.hasSession ? view.model.iconSource(view.session.tool) : ""
                }
                Text {
                    objectName: "agentName"
                    text: view.session.toolName ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: "white"
                }
                Text {
                    objectName: "projectName"
                    visible: (view.session.project ?? null) !== null
                    text: view.session.project ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.45)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.maximumWidth: 160
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                Text {
                    objectName: "moreSessions"
                    visible: view.model !== null && view.model.sessionCount >= 2
                    text: view.model ? "+" + (view.model.sessionCount - 1) + " more" : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
                Rectangle {
                    objectName: "phasePill"
                    implicitWidth: pillRow.implicitWidth + 16
                    implicitHeight: 20
                    radius: 10
                    color: Qt.rgba(view.session.isFinished ? view.green.r : view.accent.r,
                                   view.session.isFinished ? view.green.g : view.accent.g,
                                   view.session.isFinished ? view.green.b : view.accent.b, 0.18)

                    RowLayout {
                        id: pillRow
                        anchors.centerIn: parent
                        spacing: 5

                        CodingAgentPhaseIndicator {
                            isFinished: view.session.isFinished ?? false
                            tint: view.accent
                            size: 10
                        }
                        Text {
                            objectName: "phaseText"
                            text: view.session.isFinished ? "Done" : "Working"
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        Text {
                            objectName: "turnTime"
                            visible: (view.session.turnStartedAt ?? null) !== null
                            text: visible && view.model
                                ? view.model.elapsed(view.session.turnStartedAt,
                                                     view.session.finishedAt ?? view.tickMs)
                                : ""
                            textFormat: Text.PlainText
                            font.family: "DejaVu Sans"
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, 0.5)
                        }
                    }
                }
                PressableButton {
                    objectName: "homeButton"
                    visible: view.showsHomeButton
                    implicitWidth: 20
                    implicitHeight: 20
                    Accessible.name: SettingsText.text("codingAgents.openHome", SettingsText.localeName)
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: Accessible.name
                    onClicked: view.openHome()
                    background: Rectangle { radius: 10; color: Qt.rgba(1, 1, 1, 0.12) }
                    contentItem: SymbolImage {
                        symbolName: "house.fill"
                        pointSize: 10
                        semibold: true
                        color: Qt.rgba(1, 1, 1, 0.75)
                    }
                }
            }
            Text {
                objectName: "sessionTitle"
                Layout.fillWidth: true
                text: view.session.title ?? view.session.headline ?? ""
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.9)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            ColumnLayout {
                objectName: "stepsColumn"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4

                StepRow {
                    objectName: "headlineRow"
                    visible: view.visibleSteps.length === 0
                    icon: "ellipsis"
                    tint: Qt.rgba(1, 1, 1, 0.5)
                    text: view.session.headline ?? ""
                    isActive: true
                }
                // Rows keep their identity by step id: a new step moves in from the
                // bottom edge while fading in, a dropped one leaves the same way.
                ListView {
                    id: stepList
                    objectName: "stepList"
                    Layout.fillWidth: true
                    implicitHeight: contentHeight
                    visible: view.visibleSteps.length > 0
                    interactive: false
                    spacing: 4
                    model: KeyedListModel {
                        id: stepRows
                        key: "stepID"
                    }
                    add: Transition {
                        NumberAnimation {
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: view.stepSpring.duration
                            easing: view.stepSpring.easing
                        }
                        NumberAnimation {
                            property: "y"
                            from: stepList.height
                            duration: view.stepSpring.duration
                            easing: view.stepSpring.easing
                        }
                    }
                    remove: Transition {
                        NumberAnimation {
                            property: "opacity"
                            to: 0
                            duration: view.stepSpring.duration
                            easing: view.stepSpring.easing
                        }
                        NumberAnimation {
                            property: "y"
                            to: stepList.height
                            duration: view.stepSpring.duration
                            easing: view.stepSpring.easing
                        }
                    }
                    displaced: Transition {
                        NumberAnimation {
                            property: "y"
                            duration: view.stepSpring.duration
                            easing: view.stepSpring.easing
                        }
                    }
                    delegate: StepRow {
                        required property string stepID
                        required property bool isComplete
                        required property string doneText
                        required property string activeText
                        objectName: "stepRow"
                        width: ListView.view ? ListView.view.width : 0
                        icon: isComplete ? "checkmark" : "arrowtriangle.right.fill"
                        tint: isComplete ? view.green : view.accent
                        text: isComplete ? doneText : activeText
                        isActive: !isComplete
                    }
                }
                StepRow {
                    objectName: "statusRow"
                    visible: view.showsStatusRow
                    icon: "ellipsis"
                    tint: Qt.rgba(1, 1, 1, 0.5)
                    text: view.session.status ?? ""
                    isActive: true
                }
            }

            ColumnLayout {
                objectName: "summaryColumn"
                // A layout fills by default; this one keeps its 118 even when it has nothing to show.
                Layout.fillWidth: false
                Layout.preferredWidth: 118
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                spacing: 6

                ColumnLayout {
                    visible: (view.session.files ?? []).length > 0
                    Layout.alignment: Qt.AlignRight
                    spacing: 2

                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        spacing: 6
                        Text {
                            objectName: "addedLines"
                            text: "+" + (view.session.addedLines ?? 0)
                            textFormat: Text.PlainText
                            font.family: "DejaVu Sans Mono"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: view.green
                        }
                        Text {
                            objectName: "removedLines"
                            text: "\u2212" + (view.session.removedLines ?? 0)
                            textFormat: Text.PlainText
                            font.family: "DejaVu Sans Mono"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: Qt.rgba(1, 0.23, 0.19, 0.9)
                        }
                    }
                    Text {
                        objectName: "filesText"
                        Layout.alignment: Qt.AlignRight
                        readonly property var files: view.session.files ?? []
                        text: files.length === 1 ? files[0].name : files.length + " files"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.5)
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        Layout.maximumWidth: 118
                    }
                }
                ColumnLayout {
                    visible: view.session.hasLimits ?? false
                    Layout.alignment: Qt.AlignRight
                    spacing: 4

                    LimitBar {
                        objectName: "primaryLimit"
                        window: view.session.limits ? view.session.limits.primary : undefined
                    }
                    LimitBar {
                        objectName: "secondaryLimit"
                        window: view.session.limits ? view.session.limits.secondary : undefined
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }

    component StepRow: RowLayout {
        id: stepRow
        property string icon
        property color tint
        property string text
        property bool isActive

        Layout.fillWidth: true
        spacing: 7

        SymbolImage {
            Layout.preferredWidth: 12
            symbolName: stepRow.icon
            pointSize: 9
            bold: true
            color: stepRow.tint
        }
        Text {
            objectName: "stepText"
            Layout.fillWidth: true
            text: stepRow.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: stepRow.isActive ? Font.DemiBold : Font.Normal
            color: Qt.rgba(1, 1, 1, stepRow.isActive ? 1 : 0.78)
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
    }

    component LimitBar: RowLayout {
        id: bar
        property var window
        readonly property real used: window ? window.usedPercent : 0

        visible: window !== undefined && window !== null
        Layout.alignment: Qt.AlignRight
        spacing: 6
        Accessible.role: Accessible.ProgressBar
        Accessible.name: window ? window.accessibleText : ""

        Text {
            Layout.preferredWidth: 30
            horizontalAlignment: Text.AlignRight
            text: bar.window ? bar.window.label : ""
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        Item {
            implicitWidth: 48
            implicitHeight: 5
            Rectangle {
                anchors.fill: parent
                radius: 2.5
                color: Qt.rgba(1, 1, 1, 0.12)
            }
            Rectangle {
                objectName: "limitFill"
                width: Math.max(48 * bar.used / 100, 3)
                height: 5
                radius: 2.5
                color: bar.used < 70 ? "#34C759" : bar.used < 90 ? "#FF9500" : "#FF3B30"
            }
        }
        Text {
            Layout.preferredWidth: 28
            horizontalAlignment: Text.AlignRight
            text: bar.window ? bar.window.percentText : ""
            textFormat: Text.PlainText
            font.family: "DejaVu Sans"
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }
}
