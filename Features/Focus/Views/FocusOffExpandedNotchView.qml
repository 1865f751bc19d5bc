import QtQuick
import Larkspire.Features.Focus

// The expanded "focus.off" panel: the mode that ended, its badge tinted by
// whichever mode is on again meanwhile.
FocusExpandedPanel {
    id: root

    property FocusModePresenter model
    property string style
    property string modeIcon
    property color modeTint
    property string modeTitle

    readonly property color activeTint: model !== null && model.isActive ? model.activeTint : modeTint

    badgeColor: Qt.rgba(activeTint.r, activeTint.g, activeTint.b, 0.25)
    badgeSymbol: modeIcon
    symbolColor: "white"
    title: modeTitle
    stateWord: "Off"
    stateColor: Qt.rgba(1, 1, 1, 0.3)
}
