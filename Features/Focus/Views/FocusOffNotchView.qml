import QtQuick
import Larkspire.Features.Focus

// The compact "focus.off" strip: the symbol of the mode that ended, in grey.
FocusStatusNotchView {
    property FocusModePresenter model
    property string modeIcon
    property color modeTint
    property string modeTitle

    title: "Off"
    icon: modeIcon
    tint: Qt.rgba(0.5, 0.5, 0.5, 0.6)
}
