import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Meetings

// The call's app icon from its desktop entry, overhanging its square by 10 %
// on each side; without one a white phone on a green circle.
Item {
    id: icon

    property MeetingsViewModel model
    property real size: 19

    readonly property string source: model ? model.appIconSource : ""

    implicitWidth: size
    implicitHeight: size

    Image {
        objectName: "appIconImage"
        anchors.centerIn: parent
        width: icon.size * 1.2
        height: icon.size * 1.2
        visible: icon.source !== ""
        source: icon.source
        sourceSize.width: Math.ceil(width * 2)
        sourceSize.height: Math.ceil(height * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    Rectangle {
        objectName: "appIconFallback"
        anchors.fill: parent
        visible: icon.source === ""
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: "#5FD97E" }
            GradientStop { position: 1; color: "#34C759" }
        }

        SymbolImage {
            anchors.centerIn: parent
            symbolName: "phone.fill"
            pointSize: icon.size * 0.55
            semibold: true
            color: "white"
        }
    }
}
