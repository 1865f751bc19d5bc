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

    Loader {
        id: loader
        anchors.fill: parent
        source: Qt.resolvedUrl(view.layoutFiles[view.shownStyle])
        onLoaded: {
            item.objectName = view.shownStyle
            for (const name of view.inputs) {
                if (item.hasOwnProperty(name))
                    item[name] = Qt.binding(() => view[name])
            }
        }
    }
}
