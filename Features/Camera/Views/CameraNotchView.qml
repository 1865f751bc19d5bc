pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtMultimedia
import Larkspire.Shapes
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.Features.Camera

// The camera mirror home page. First a Start panel; once started, a spinner
// while the camera starts, then the live picture (mirrored or not, 115 or
// 150 points high) with the lock, large and mirror buttons that show while
// the pointer is over it; a panel when no camera can be used or access is off.
// Start and the large switch show the home pages on this page anew, so the
// notch takes it as it now is. Leaving the page releases the lock, clears
// Start and stops the camera 1.5 s later unless the page comes back first.
Item {
    id: page

    property CameraViewModel model
    // The home pages' settings store: isCameraStarted, isNotchLocked, isCameraMirrored, isCameraLarge.
    property var settings
    property CameraHomeActivity homeActivity: null
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isStarted: settings ? settings.isCameraStarted : false
    readonly property string cameraState: model ? model.cameraState : "unknown"
    // The picture's and the panels' height; the large switch changes it with the default animation.
    property real largeHeight: settings && settings.isCameraLarge ? 150 : 115
    readonly property real sideInset: isDynamicIsland ? 2 : 12
    property bool isHovering: false
    readonly property var startSpring: AnimationCurves.spring(0.6, 0.825)
    readonly property var hoverSpring: AnimationCurves.spring(0.4, 1.0)
    // The platform's default animation, in which the buttons' switches change.
    readonly property var switchCurve: AnimationCurves.easeInOut(0.35)

    // A button's symbol for one value of its switch: the symbol's identity is
    // the switch, so a change scales the old one out and the new one in.
    component SwitchSymbol: SymbolImage {
        id: switchSymbol

        required property bool isShown
        readonly property var spring: AnimationCurves.spring(0.3, 0.825)

        anchors.centerIn: parent
        pointSize: 14
        scale: isShown ? 1 : 0.00001
        visible: scale > 0.0001
        Behavior on scale {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: switchSymbol.spring.duration; easing: switchSymbol.spring.easing }
        }
    }

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function start() {
        settings.isCameraStarted = true
        model.checkPermissions()
        model.startSession()
        if (homeActivity)
            homeActivity.present()
    }
    function toggle(key) {
        settings[key] = !settings[key]
        if (key === "isCameraLarge" && homeActivity)
            homeActivity.present()
    }

    objectName: "cameraNotchView"
    Behavior on largeHeight {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: page.switchCurve.duration; easing: page.switchCurve.easing }
    }
    Component.onCompleted: {
        if (model)
            model.refreshAuthorizationState()
    }
    Component.onDestruction: {
        if (settings) {
            settings.isNotchLocked = false
            settings.isCameraStarted = false
        }
        if (model)
            model.stopSession()
    }

    // Start panel.
    Button {
        id: startPanel
        objectName: "cameraStartPanel"
        visible: !page.isStarted
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 110
        Accessible.name: "Start Camera"
        background: Rectangle {
            radius: page.isDynamicIsland ? 24 : 34
            color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
        }
        contentItem: Column {
            spacing: 10
            topPadding: (startPanel.height - 36 - 10 - 18) / 2
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                symbolName: "web.camera.fill"
                pointSize: 36
                color: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Start Camera"
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "white"
            }
        }
        onClicked: page.start()
    }

    // Progress panel: the state is not yet known.
    Rectangle {
        objectName: "cameraProgressPanel"
        visible: page.isStarted && (page.cameraState === "unknown" || page.cameraState === "needsPermission")
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: page.sideInset
        anchors.rightMargin: page.sideInset
        height: page.largeHeight
        radius: 28
        color: Qt.rgba(0.5, 0.5, 0.5, 0.15)
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
            palette.dark: "white"
        }
    }

    // The live picture with its control row.
    Item {
        id: picture

        readonly property bool isShown: page.isStarted && page.cameraState === "ready"

        objectName: "cameraPicture"
        visible: isShown || pictureExit.running
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: page.isDynamicIsland ? 0 : 12
        anchors.rightMargin: page.isDynamicIsland ? 0 : 12
        height: page.largeHeight

        // Each time the picture comes on screen it is made anew and enters
        // blurred and transparent; it leaves the same way.
        onIsShownChanged: {
            if (isShown) {
                pictureExit.stop()
                pictureEntrance.restart()
            } else {
                pictureEntrance.stop()
                pictureExit.restart()
            }
        }
        Component.onCompleted: {
            if (isShown)
                pictureEntrance.restart()
        }

        HoverHandler {
            onHoveredChanged: page.isHovering = hovered
        }

        ParallelAnimation {
            id: pictureEntrance
            NumberAnimation {
                target: pictureFade
                property: "blur"
                from: 20
                to: 0
                duration: page.startSpring.duration
                easing: page.startSpring.easing
            }
            NumberAnimation {
                target: pictureFade
                property: "opacity"
                from: 0
                to: 1
                duration: page.startSpring.duration
                easing: page.startSpring.easing
            }
        }
        ParallelAnimation {
            id: pictureExit
            NumberAnimation {
                target: pictureFade
                property: "blur"
                to: 20
                duration: page.startSpring.duration
                easing: page.startSpring.easing
            }
            NumberAnimation {
                target: pictureFade
                property: "opacity"
                to: 0
                duration: page.startSpring.duration
                easing: page.startSpring.easing
            }
        }

        BlurFade {
            id: pictureFade
            objectName: "cameraPictureFade"
            anchors.fill: parent

            Rectangle {
                id: frame
                anchors.fill: parent
                radius: 30
                color: "black"
                // The software renderer runs no shader masks: the layer is cut to the corners.
                layer.enabled: true
                layer.sourceRect: taken.rect
                LayerSourceRect {
                    id: taken
                }
                LayerMask {
                    anchors.fill: parent
                    z: 1
                    shape: ShapePaths.pillShape(width, height, 30)
                }
                VideoOutput {
                    id: output
                    objectName: "cameraPreview"
                    anchors.fill: parent
                    fillMode: VideoOutput.PreserveAspectCrop
                    // Off, the picture is flipped left to right; on, drawn as the camera gives it.
                    transform: Scale {
                        origin.x: output.width / 2
                        xScale: page.settings && page.settings.isCameraMirrored ? 1 : -1
                        Behavior on xScale {
                            enabled: !MotionPreferences.reduceMotion
                            NumberAnimation { duration: page.switchCurve.duration; easing: page.switchCurve.easing }
                        }
                    }
                    Component.onCompleted: {
                        if (page.model)
                            page.model.setPreview(output.videoSink)
                    }
                }
            }
        }

        // Blurred, transparent and deaf while the pointer is away.
        BlurFade {
            objectName: "cameraControls"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: controlRow.implicitWidth
            height: controlRow.implicitHeight
            blur: page.isHovering ? 0 : 6
            opacity: page.isHovering ? 1 : 0
            enabled: page.isHovering && picture.isShown
            Behavior on blur {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { duration: page.hoverSpring.duration; easing: page.hoverSpring.easing }
            }
            Behavior on opacity {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { duration: page.hoverSpring.duration; easing: page.hoverSpring.easing }
            }

            Row {
                id: controlRow
                spacing: 8

                Repeater {
                    model: [
                        { name: "cameraLockButton", key: "isNotchLocked", on: "lock.fill", off: "lock.open.fill" },
                        { name: "cameraLargeButton", key: "isCameraLarge", on: "arrow.down.right.and.arrow.up.left",
                            off: "arrow.up.left.and.arrow.down.right" },
                        { name: "cameraMirrorButton", key: "isCameraMirrored",
                            on: "person.fill.and.arrow.left.and.arrow.right",
                            off: "person.fill.and.arrow.left.and.arrow.right" }
                    ]
                    delegate: Button {
                        id: control
                        required property var modelData
                        readonly property bool isOn: page.settings ? page.settings[modelData.key] : false
                        objectName: modelData.name
                        implicitWidth: 30
                        implicitHeight: 30
                        padding: 0
                        Accessible.name: modelData.name
                        // White when on, the ultra-thin material when off.
                        background: MaterialFill {
                            radius: 15
                            material: "ultraThin"
                            Rectangle {
                                objectName: "cameraButtonOnFill"
                                anchors.fill: parent
                                radius: 15
                                color: "white"
                                opacity: control.isOn ? 1 : 0
                                Behavior on opacity {
                                    enabled: !MotionPreferences.reduceMotion
                                    NumberAnimation { duration: page.switchCurve.duration; easing: page.switchCurve.easing }
                                }
                            }
                        }
                        contentItem: Item {
                            SwitchSymbol {
                                objectName: "cameraButtonOnSymbol"
                                isShown: control.isOn
                                symbolName: control.modelData.on
                                color: control.palette.highlight
                            }
                            SwitchSymbol {
                                objectName: "cameraButtonOffSymbol"
                                isShown: !control.isOn
                                symbolName: control.modelData.off
                                color: "white"
                            }
                        }
                        onClicked: page.toggle(modelData.key)
                    }
                }
            }
        }
    }

    // No camera can be used.
    Rectangle {
        objectName: "cameraUnavailablePanel"
        visible: page.isStarted && page.cameraState === "unavailable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: page.largeHeight
        radius: 26
        color: Qt.rgba(0.5, 0.5, 0.5, 0.15)
        Column {
            anchors.centerIn: parent
            spacing: 10
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                symbolName: "video.slash.fill"
                pointSize: 46
                color: "gray"
            }
            Text {
                objectName: "cameraUnavailableText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.text("Camera is unavailable")
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: "gray"
            }
        }
    }

    // Camera access is off; there is no privacy pane to send the person to.
    Rectangle {
        objectName: "cameraDeniedPanel"
        visible: page.isStarted && page.cameraState === "denied"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: page.sideInset
        anchors.rightMargin: page.sideInset
        height: page.largeHeight
        radius: 26
        color: Qt.rgba(0.5, 0.5, 0.5, 0.15)
        Column {
            anchors.centerIn: parent
            spacing: 8
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                symbolName: "lock.fill"
                pointSize: 34
                color: "gray"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.text("Camera access is off")
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: "gray"
            }
        }
    }
}
