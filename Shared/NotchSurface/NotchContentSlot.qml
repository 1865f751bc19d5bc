import QtQuick

// One presentation of the displayed item (its compact or its expanded view) in
// the notch: the view, press-scaled about its top centre, under the resize
// effect, entering and leaving with its content transition. The surface
// container keeps one current slot and lets the leaving ones play out; a
// leaving slot keeps the model, properties and resize effect it had and
// destroys itself when its removal has run.
NotchContentEffect {
    id: slot
    objectName: "notchContentSlot"

    property url component
    property QtObject contentModel: null
    property var viewProperties: ({})
    property real pressScale: 1
    property real resizeBlur: 0
    property real resizeOpacity: 1
    property real resizeScaleX: 1
    property real resizeScaleY: 1

    // The active end of the transition under way (a NotchTransitionModifier),
    // or null at rest. 0 is the active end, 1 the identity.
    property var activeEnd: null
    property real transitionProgress: 1
    property bool isLeaving: false
    readonly property alias view: loader.item

    function mix(activeValue, identityValue) {
        return identityValue + (activeValue - identityValue) * (1 - transitionProgress)
    }

    blur: activeEnd ? Math.max(mix(activeEnd.blur, 0), 0) : 0
    opacity: activeEnd ? Math.max(0, Math.min(1, mix(activeEnd.opacity, 1))) : 1
    scaleX: activeEnd ? mix(activeEnd.scaleX, 1) : 1
    scaleY: activeEnd ? mix(activeEnd.scaleY, 1) : 1
    offsetY: activeEnd ? mix(activeEnd.offsetY, 0) : 0
    anchorsTop: activeEnd ? activeEnd.anchorsTop : false

    // Comes in from `insertion` after `delaySeconds`, along `curve` ({duration, easing}).
    function enter(insertion, curve, delaySeconds) {
        activeEnd = insertion
        run(0, 1, curve, delaySeconds)
    }

    // Goes out towards `removal` along `curve`, then destroys itself.
    function leave(removal, curve) {
        // Keep what was shown: the content's model and properties, and the resize effect of this moment.
        contentModel = contentModel
        viewProperties = viewProperties
        pressScale = pressScale
        resizeBlur = resizeBlur
        resizeOpacity = resizeOpacity
        resizeScaleX = resizeScaleX
        resizeScaleY = resizeScaleY
        isLeaving = true
        activeEnd = removal
        run(transitionProgress, 0, curve, 0)
    }

    function run(from, to, curve, delaySeconds) {
        motion.stop()
        transitionProgress = from
        if (curve.duration <= 0 && delaySeconds <= 0) {
            transitionProgress = to
            finish()
            return
        }
        pause.duration = Math.max(delaySeconds, 0) * 1000
        step.from = from
        step.to = to
        step.duration = curve.duration
        step.easing = curve.easing
        motion.start()
    }

    function finish() {
        if (isLeaving) {
            slot.destroy()
        } else {
            activeEnd = null
        }
    }

    function applyViewProperties() {
        const item = loader.item
        if (!item) {
            return
        }
        for (const key in viewProperties) {
            if (item.hasOwnProperty(key)) {
                item[key] = viewProperties[key]
            }
        }
    }

    onViewPropertiesChanged: applyViewProperties()

    SequentialAnimation {
        id: motion
        onFinished: slot.finish()
        PauseAnimation { id: pause }
        NumberAnimation { id: step; target: slot; property: "transitionProgress" }
    }

    NotchContentEffect {
        anchors.fill: parent
        blur: slot.resizeBlur
        opacity: slot.resizeOpacity
        scaleX: slot.resizeScaleX
        scaleY: slot.resizeScaleY

        Loader {
            id: loader
            objectName: "notchContentLoader"
            anchors.fill: parent
            source: slot.component
            onLoaded: {
                if (item.hasOwnProperty("model")) {
                    item.model = Qt.binding(function () { return slot.contentModel })
                }
                slot.applyViewProperties()
            }
            transform: Scale {
                origin.x: loader.width / 2
                origin.y: 0
                xScale: slot.pressScale
                yScale: slot.pressScale
            }
        }
    }
}
