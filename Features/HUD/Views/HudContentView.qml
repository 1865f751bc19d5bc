import QtQuick

// The HUD on the notch: one of the five layouts, chosen by `style`.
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

    readonly property Item layout: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: view.style === "standard" ? standard
            : view.style === "minimal" ? minimal
            : view.style === "expandedCompact" ? expandedCompact
            : view.style === "expandedDetailed" ? expandedDetailed
            : compact
    }

    Component {
        id: standard
        HudStandardContentView {
            objectName: "standard"
            kind: view.kind
            level: view.level
            indicatorStyle: view.indicatorStyle
            indicatorTintStyle: view.indicatorTintStyle
            showsIndicatorGlow: view.showsIndicatorGlow
        }
    }
    Component {
        id: compact
        HudCompactContentView {
            objectName: "compact"
            image: view.image
            level: view.level
            indicatorStyle: view.indicatorStyle
            indicatorTintStyle: view.indicatorTintStyle
            showsIndicatorGlow: view.showsIndicatorGlow
        }
    }
    Component {
        id: minimal
        HudMinimalContentView {
            objectName: "minimal"
            image: view.image
            level: view.level
        }
    }
    Component {
        id: expandedCompact
        HudExpandedCompactContentView {
            objectName: "expandedCompact"
            image: view.image
            level: view.level
            indicatorTintStyle: view.indicatorTintStyle
            showsIndicatorGlow: view.showsIndicatorGlow
        }
    }
    Component {
        id: expandedDetailed
        HudExpandedDetailedContentView {
            objectName: "expandedDetailed"
            image: view.image
            text: view.text
            level: view.level
            indicatorTintStyle: view.indicatorTintStyle
            showsIndicatorGlow: view.showsIndicatorGlow
        }
    }
}
