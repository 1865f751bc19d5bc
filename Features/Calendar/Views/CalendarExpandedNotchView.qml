import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Larkspire.UIKit
import Larkspire.Features.Calendar

// The upcoming event in the open notch, along the bottom: its title, time
// range and location (privacy applied), with Dismiss and, for a meeting link,
// Join Meeting. Without an event: "No upcoming events".
Item {
    id: view

    property CalendarViewModel model
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool hasEvent: model ? model.hasNextEvent : false

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "calendarExpandedNotchView"

    RowLayout {
        objectName: "calendarEventRow"
        visible: view.hasEvent
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 20 : 45
        anchors.rightMargin: view.isDynamicIsland ? 15 : 40
        anchors.bottomMargin: view.isDynamicIsland ? 20 : 18
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            spacing: 6

            // At most 200 wide, narrower (scrolling) where the buttons need the room.
            MarqueeText {
                objectName: "calendarTitle"
                Layout.fillWidth: true
                Layout.maximumWidth: 200
                text: view.model ? view.model.nextEventTitle : ""
                font.pixelSize: 18
                font.bold: true
                textColor: "white"
                minDuration: 2.0
                frameWidth: 200
                flexibleWidth: true
                shortTextAlignment: Text.AlignLeft
            }
            RowLayout {
                spacing: 6
                SymbolImage {
                    symbolName: "calendar.badge.clock"
                    pointSize: 16
                    color: "gray"
                }
                Text {
                    objectName: "calendarTimeRange"
                    Layout.maximumWidth: 200
                    text: view.model ? view.model.nextEventTimeRange : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: "#FF3B30"
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                }
            }
            MarqueeText {
                objectName: "calendarLocation"
                Layout.fillWidth: true
                Layout.maximumWidth: 200
                visible: text.length > 0
                text: view.model ? view.model.nextEventLocation : ""
                font.pixelSize: 12
                textColor: Qt.rgba(0.5, 0.5, 0.5, 0.8)
                minDuration: 4.0
                frameWidth: 200
                flexibleWidth: true
                shortTextAlignment: Text.AlignLeft
            }
            Text {
                objectName: "calendarLocationPlaceholder"
                visible: view.model ? view.model.nextEventLocation.length === 0 : false
                text: view.text(view.model && view.model.isPrivacyModeEnabled ? "Private Event" : "Empty Location")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Qt.rgba(0.5, 0.5, 0.5, 0.8)
                maximumLineCount: 1
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 10

            Button {
                objectName: "calendarDismissButton"
                implicitWidth: 45
                implicitHeight: 45
                Accessible.name: "Dismiss"
                contentItem: Item {
                    SymbolImage {
                        anchors.centerIn: parent
                        symbolName: "xmark"
                        pointSize: 20
                        semibold: true
                        color: "white"
                    }
                }
                background: Rectangle {
                    radius: 22.5
                    color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
                }
                onClicked: view.model.dismissNextEvent()
            }
            Button {
                objectName: "calendarJoinButton"
                visible: view.model ? view.model.nextEventHasMeetingLink : false
                Accessible.name: view.text("Join Meeting")
                contentItem: RowLayout {
                    spacing: 6
                    SymbolImage {
                        Layout.leftMargin: 14
                        symbolName: "video.fill"
                        pointSize: 14
                        color: "white"
                    }
                    Text {
                        objectName: "calendarJoinText"
                        Layout.rightMargin: 14
                        Layout.topMargin: 10
                        Layout.bottomMargin: 10
                        text: view.text("Join Meeting")
                        textFormat: Text.PlainText
                        font.bold: true
                        color: "white"
                        maximumLineCount: 1
                    }
                }
                background: Rectangle {
                    radius: 12
                    color: "#007AFF"
                }
                onClicked: view.model.joinMeeting()
            }
        }
    }
    Text {
        objectName: "calendarNoEvents"
        visible: !view.hasEvent
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: view.isDynamicIsland ? 20 : 18
        text: view.text("No upcoming events")
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Qt.rgba(0.5, 0.5, 0.5, 0.6)
    }
}
