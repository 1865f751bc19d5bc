import QtQuick

// The HUD on the notch: one of the five layouts, chosen by `style`. Each
// layout file takes only the inputs it draws; the loader binds those it has.
Item {
    id: view
    objectName: "hudContentView"

    property string kind: "volume"
    property string image
    property string text
    property int level: 0
    property string style: "compact"
    property string indicatorStyle: "bar"
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true

    readonly property Item layout: loader.item as Item
    readonly property var layoutFiles: ({
        "standard": "HudStandardContentView.qml",
        "compact": "HudCompactContentView.qml",
        "minimal": "HudMinimalContentView.qml",
        "expandedCompact": "HudExpandedCompactContentView.qml",
        "expandedDetailed": "HudExpandedDetailedContentView.qml"
    })
    readonly property string shownStyle: layoutFiles[style] ? style : "compact"
    readonly property var inputs: ["kind", "image", "text", "level", "indicatorStyle", "indicatorTintStyle",
        "showsIndicatorGlow"]

    // The notch sets the inputs just after it has made this view: the layout is made after
    // that, with the level it comes with, so that it shows that level at once instead of
    // moving there from 0; only a change while it is shown slides the bar or rolls the number.
    property bool hasInputs: false
    function loadLayout() {
        if (hasInputs)
            loader.setSource(Qt.resolvedUrl(layoutFiles[shownStyle]), {"level": level})
    }
    onShownStyleChanged: loadLayout()
    Timer {
        // Once what made this view has set its inputs.
        interval: 0
        running: true
        onTriggered: {
            view.hasInputs = true
            view.loadLayout()
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        onLoaded: {
            item.objectName = view.shownStyle
            for (const name of view.inputs) {
                if (item.hasOwnProperty(name))
                    item[name] = Qt.binding(() => view[name])
            }
        }
    }
}
