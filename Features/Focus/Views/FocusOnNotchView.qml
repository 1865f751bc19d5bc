import QtQuick
import Larkspire.Features.Focus

// The compact "focus.on" strip: the mode that is on now.
FocusStatusNotchView {
    id: root

    property FocusModePresenter model
    property string modeIcon
    property color modeTint
    property string modeTitle

    readonly property bool followsActiveMode: model !== null && model.isActive

    title: "On"
    icon: followsActiveMode ? model.activeIcon : modeIcon
    tint: followsActiveMode ? model.activeTint : modeTint
}
