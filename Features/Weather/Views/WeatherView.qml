pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.Weather

// The weather page: with a snapshot, the current conditions, up to three
// forecast days and a footer (felt temperature, humidity, wind, the data
// provider, the fine print and refresh); without one, or while the city is
// edited, the city editor with its status (a spinner, the last error, or
// the fine print's link).
Item {
    id: page

    property WeatherViewModel model
    // Whether this page is the pager's shown page; a page made elsewhere is shown.
    property bool isActive: true

    property string city: ""
    property bool isEditingCity: false
    property bool showsFinePrint: false

    readonly property bool fahrenheit: model ? model.fahrenheit : false
    readonly property bool showsSnapshot: model !== null && model.hasSnapshot && !isEditingCity
    readonly property var snapshot: model ? model.snapshot : ({})
    readonly property string finePrint: "Your city is sent through Larkspire's server to " + (model ? model.providerName
        : "the weather data provider") + ", which provides the weather data. No location permission is needed.\n\n"
        + "Weather is for general information. Forecasts and conditions are uncertain and may not match your location or time. Never rely on this alone for personal safety, aviation, marine navigation, emergencies, or other safety-critical decisions. Consult official meteorological services and authorities when accuracy is critical."

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function temperature(celsius) {
        return model ? model.temperatureText(celsius, fahrenheit) : ""
    }
    function isBlank(value) {
        return value.replace(/^[\s\t]+|[\s\t]+$/g, "").length === 0
    }
    function save() {
        if (isBlank(city)) {
            return
        }
        model.setCity(city)
        isEditingCity = false
        model.refreshNow(true)
    }

    // Each time the page comes on screen: the field opens with the stored city, and an unforced refresh.
    function appear() {
        if (model && isActive) {
            city = model.city
            model.refreshOnShow()
        }
    }

    objectName: "weatherView"

    // A plain symbol button of the footer, in the footer's type and colour.
    component FooterSymbolButton: PressableButton {
        id: footerButton
        property string systemName
        contentItem: SymbolImage {
            objectName: "weatherFooterSymbol"
            symbolName: footerButton.systemName
            pointSize: 11
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        background: Item { }
    }

    // The host may hand the model over after the page is made.
    onModelChanged: appear()
    // The refresh of the page's coming on screen ends when it leaves.
    onIsActiveChanged: {
        if (isActive)
            appear()
        else if (model)
            model.cancelShowRefresh()
    }
    Component.onCompleted: appear()
    Component.onDestruction: {
        if (model)
            model.cancelShowRefresh()
    }

    PanelFinePrint {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        isPresented: page.showsFinePrint
        text: page.finePrint
        onIsPresentedChanged: page.showsFinePrint = isPresented

        ColumnLayout {
            objectName: "weatherSnapshotLayout"
            anchors.fill: parent
            visible: page.showsSnapshot
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Item {
                    Layout.preferredWidth: 36
                    implicitHeight: currentSymbol.implicitHeight

                    WeatherSymbol {
                        id: currentSymbol
                        objectName: "weatherCurrentSymbol"
                        anchors.centerIn: parent
                        symbolName: page.model ? page.model.symbolName(page.snapshot.condition || "") : "sun.max.fill"
                        pointSize: 28
                    }
                }
                Text {
                    objectName: "weatherTemperature"
                    text: page.temperature(page.snapshot.temperatureC || 0)
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 34
                    font.weight: Font.Light
                }
                ColumnLayout {
                    spacing: 2
                    PressableButton {
                        objectName: "weatherCityButton"
                        text: page.snapshot.city || ""
                        Accessible.name: "Change city, now " + (page.snapshot.city || "")
                        ToolTip.visible: hovered
                        ToolTip.text: page.text("Change city")
                        contentItem: Text {
                            text: page.snapshot.city || ""
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        background: Item { }
                        onClicked: {
                            page.city = page.model.city
                            page.isEditingCity = true
                        }
                    }
                    Text {
                        text: page.snapshot.condition || ""
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        Layout.maximumWidth: 200
                    }
                }
                Item { Layout.fillWidth: true }
                PressableButton {
                    objectName: "weatherUnitButton"
                    implicitWidth: 30
                    implicitHeight: 24
                    Accessible.name: page.fahrenheit ? "Show Celsius" : "Show Fahrenheit"
                    contentItem: Text {
                        text: page.text(page.fahrenheit ? "°F" : "°C")
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.1)
                    }
                    onClicked: page.model.fahrenheit = !page.fahrenheit
                }
            }

            Item { Layout.fillHeight: true; Layout.minimumHeight: 6 }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: (page.snapshot.days || []).slice(0, 3)

                    delegate: Rectangle {
                        id: tile

                        required property var modelData
                        required property int index
                        readonly property string label: index === 0 ? "Today" : page.model.weekdayLabel(modelData.date)

                        objectName: "weatherDay" + index
                        Layout.fillWidth: true
                        implicitHeight: Math.max(36, tileRow.implicitHeight)
                        radius: 12
                        color: Qt.rgba(1, 1, 1, 0.07)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: label + ", " + modelData.condition + ", high " + page.temperature(modelData.maximumC)
                            + ", low " + page.temperature(modelData.minimumC)

                        RowLayout {
                            id: tileRow
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            spacing: 8

                            WeatherSymbol {
                                symbolName: page.model.symbolName(tile.modelData.condition)
                                pointSize: 16
                            }
                            ColumnLayout {
                                spacing: 1
                                Text {
                                    objectName: "weatherDayLabel"
                                    text: tile.label
                                    textFormat: Text.PlainText
                                    color: Qt.rgba(1, 1, 1, 0.55)
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                }
                                Text {
                                    text: page.temperature(tile.modelData.maximumC) + " <font color=\"#73FFFFFF\">"
                                        + page.temperature(tile.modelData.minimumC) + "</font>"
                                    textFormat: Text.StyledText
                                    color: "white"
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                }
                            }
                            Item { Layout.fillWidth: true }
                        }
                    }
                }
            }

            Item { Layout.fillHeight: true; Layout.minimumHeight: 6 }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "weatherConditions"
                    // Read through the snapshot, so that a new one writes it anew.
                    text: page.model && page.snapshot.city !== undefined ? page.model.conditionsText(page.fahrenheit) : ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 11
                }
                Item { Layout.fillWidth: true }
                PressableButton {
                    objectName: "weatherProviderLink"
                    contentItem: Text {
                        text: page.model ? page.model.providerName : ""
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.45)
                        font.pixelSize: 11
                    }
                    background: Item { }
                    onClicked: page.model.openProvider()
                }
                FooterSymbolButton {
                    objectName: "weatherInfoButton"
                    systemName: "info.circle"
                    Accessible.name: "About weather data"
                    onClicked: page.showsFinePrint = true
                }
                FooterSymbolButton {
                    id: refreshButton
                    objectName: "weatherRefreshButton"

                    readonly property bool spins: page.model !== null && page.model.isLoading
                    readonly property var settleCurve: AnimationCurves.easeInOut(0.35)

                    systemName: "arrow.clockwise"
                    Accessible.name: "Refresh weather"
                    enabled: !spins && page.model !== null
                    ToolTip.visible: hovered
                    ToolTip.text: "Updated " + (page.model && page.snapshot.city !== undefined ? page.model.observedTimeText() : "")
                    // One turn every 0.8 s while loading; after it, back upright.
                    onSpinsChanged: {
                        if (spins) {
                            settle.stop()
                            spin.start()
                        } else {
                            spin.stop()
                            settle.start()
                        }
                    }
                    Component.onCompleted: {
                        if (spins)
                            spin.start()
                    }
                    RotationAnimation {
                        id: spin
                        target: refreshButton
                        from: 0
                        to: 360
                        duration: 800
                        loops: Animation.Infinite
                    }
                    NumberAnimation {
                        id: settle
                        target: refreshButton
                        property: "rotation"
                        to: 0
                        duration: refreshButton.settleCurve.duration
                        easing: refreshButton.settleCurve.easing
                    }
                    onClicked: page.model.refreshNow(true)
                }
            }
        }

        ColumnLayout {
            objectName: "weatherCityEditor"
            anchors.fill: parent
            visible: !page.showsSnapshot
            spacing: 10

            Item { Layout.fillHeight: true }
            WeatherSymbol {
                Layout.alignment: Qt.AlignHCenter
                symbolName: "cloud.sun.fill"
                pointSize: 30
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 280
                spacing: 8

                PanelTextField {
                    objectName: "weatherCityField"
                    Layout.fillWidth: true
                    text: page.city
                    placeholderText: page.text("Your city")
                    Accessible.name: page.text("Weather city")
                    onTextEdited: page.city = text
                    onAccepted: page.save()
                }
                PanelIconButton {
                    objectName: "weatherSaveButton"
                    systemName: "arrow.right"
                    tint: "#0A84FF"
                    size: 30
                    isFilled: true
                    label: "Save city"
                    enabled: page.model !== null && !page.model.isLoading && !page.isBlank(page.city)
                    onClicked: page.save()
                }
                PanelIconButton {
                    objectName: "weatherCancelButton"
                    visible: page.model !== null && page.model.hasSnapshot
                    systemName: "xmark"
                    size: 30
                    isFilled: true
                    label: "Cancel"
                    onClicked: page.isEditingCity = false
                }
                PanelIconButton {
                    objectName: "weatherRemoveButton"
                    visible: page.model !== null && page.model.city.length > 0
                    systemName: "trash"
                    size: 30
                    isFilled: true
                    label: "Remove city"
                    onClicked: {
                        page.model.setCity("")
                        page.city = ""
                        page.isEditingCity = false
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: 30

                BusyIndicator {
                    objectName: "weatherSpinner"
                    anchors.centerIn: parent
                    implicitWidth: 20
                    implicitHeight: 20
                    visible: page.model !== null && page.model.isLoading
                }
                Text {
                    objectName: "weatherError"
                    anchors.fill: parent
                    visible: page.model !== null && !page.model.isLoading && page.model.error.length > 0
                    text: page.model ? page.model.error : ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 0.23, 0.19, 0.9)
                    font.pixelSize: 11
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    horizontalAlignment: Text.AlignHCenter
                }
                PressableButton {
                    objectName: "weatherDetailsLink"
                    anchors.centerIn: parent
                    visible: page.model !== null && !page.model.isLoading && page.model.error.length === 0
                    contentItem: Text {
                        text: page.text("No location access needed · details")
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.45)
                        font.pixelSize: 11
                    }
                    background: Item { }
                    onClicked: page.showsFinePrint = true
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
