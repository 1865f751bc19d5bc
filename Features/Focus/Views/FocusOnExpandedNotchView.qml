import QtQuick
import Larkspire.Features.Focus

// The expanded "focus.on" panel, following the mode that is on now.
FocusExpandedPanel {
    id: root

    property FocusModePresenter model
    property string style
    property string modeIcon
    property color modeTint
    property string modeTitle

    readonly property bool followsActiveMode: model !== null && model.isActive
    readonly property color activeTint: followsActiveMode ? model.activeTint : modeTint

    badgeColor: "white"
    badgeSymbol: followsActiveMode ? model.activeIcon : modeIcon
    symbolColor: activeTint
    title: followsActiveMode ? model.activeTitle : modeTitle
    stateWord: "On"
    stateColor: activeTint
}
