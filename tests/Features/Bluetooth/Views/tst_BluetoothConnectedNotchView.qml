import QtQuick
import QtTest
import Larkspire.Features.Bluetooth
import LarkspireTest

TestCase {
    id: testCase
    name: "BluetoothConnectedNotchView"
    when: windowShown
    visible: true
    width: 400
    height: 120

    Component {
        id: notice
        BluetoothConnectedNotchView {
            width: 300
            height: 95
            model: BluetoothViewsFixture.viewModel
            settings: BluetoothViewsFixture.settings
        }
    }

    function init() {
        BluetoothViewsFixture.reset()
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_theCompactPercentageInTheLevelsColour_data() {
        return [
            { tag: "green", level: 85, text: "85%", color: "#34C759" },
            { tag: "yellow", level: 35, text: "35%", color: "#FFCC00" },
            { tag: "red", level: 7, text: "7%", color: "#FF3B30" },
            { tag: "above full", level: 130, text: "100%", color: "#34C759" },
        ]
    }
    function test_theCompactPercentageInTheLevelsColour(data) {
        BluetoothViewsFixture.show("AirPods Pro", data.level)
        const view = createTemporaryObject(notice, testCase)
        const percentage = findChild(view, "bluetoothPercentage")
        verify(percentage.visible)
        compare(percentage.text, data.text)
        verify(Qt.colorEqual(percentage.color, data.color))
    }

    function test_withoutALevelThePercentageIsEmptyAndTheRingSaysSo() {
        const view = createTemporaryObject(notice, testCase)
        verify(!findChild(view, "bluetoothPercentage").visible)
        BluetoothViewsFixture.settings.bluetoothBatteryIndicatorStyle = "circle"
        const compact = findChild(view, "bluetoothCompact")
        verify(findChild(compact, "batteryUnknown").visible)
        compare(findChild(compact, "batteryUnknown").text, "---")
        compare(findChild(compact, "batteryUnknown").font.pixelSize, 14, "at the notice's 14 points")
        verify(!findChild(compact, "batteryRing").visible)
    }

    function test_aLevelBelowZeroIsAnEmptyRedRing() {
        BluetoothViewsFixture.settings.bluetoothBatteryIndicatorStyle = "circle"
        BluetoothViewsFixture.show("Headset", -5)
        const view = createTemporaryObject(notice, testCase)
        const ring = findChild(findChild(view, "bluetoothCompact"), "batteryRing")
        verify(ring.visible)
        compare(ring.progress, 0)
        verify(Qt.colorEqual(ring.foregroundColor, "#FF3B30"))
    }

    function test_theDetailedLayoutFollowsTheDeviceLive() {
        BluetoothViewsFixture.settings.bluetoothAppearanceStyle = "detailed"
        BluetoothViewsFixture.show("AirPods Pro", undefined)
        const view = createTemporaryObject(notice, testCase)
        verify(findChild(view, "bluetoothDetailed").visible)
        verify(!findChild(view, "bluetoothCompact").visible)
        compare(findChild(view, "bluetoothDeviceName").text, "AirPods Pro")
        BluetoothViewsFixture.show("Studio Buds", 60)
        compare(findChild(view, "bluetoothDeviceName").text, "Studio Buds")
        verify(findChild(findChild(view, "bluetoothDetailed"), "batteryRing").visible)
    }
}
