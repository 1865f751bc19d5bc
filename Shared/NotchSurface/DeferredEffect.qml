import QtQuick

// A graphical effect of Qt5Compat made from its own file only once it is
// active, so that the effects module, whose shader compiler alone costs the
// program about 8 MB and a pause at start-up, loads only where shader effects
// run. `source` is handed to the effect as its source (a layer sets it);
// `settings` are the effect's other properties, kept up to date.
//
//   layer.effect: Component { DeferredEffect { file: "NotchFastBlur.qml"; settings: ({radius: 8}) } }
Item {
    id: host

    property var source
    required property string file
    property var settings: ({})
    property bool active: true

    function apply() {
        const effect = loader.item
        if (!effect) {
            return
        }
        effect["source"] = host.source
        for (const key in host.settings) {
            effect[key] = host.settings[key]
        }
    }

    onSourceChanged: apply()
    onSettingsChanged: apply()

    Loader {
        id: loader
        anchors.fill: parent
        active: host.active
        source: Qt.resolvedUrl(host.file)
        onLoaded: host.apply()
    }
}
