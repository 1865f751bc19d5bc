import QtQuick
import QtTest
import Larkspire.Features.Bluetooth
import LarkspireTest

TestCase {
    id: testCase
    name: "BluetoothSettingsView"
    when: windowShown
    visible: true
    width: 640
    height: 900

    Component {
        id: bluetoothPage
        BluetoothSettingsView {
            width: 600
            height: 880
            settings: BluetoothViewsFixture.settings
            applicationSettings: BluetoothViewsFixture.applicationSettings
        }
    }

    function init() {
        BluetoothViewsFixture.reset()
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        const children = item.contentItem && item.contentItem !== item ? [item.contentItem].concat(Array.from(item.children)) : item.children
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function control(page, identifier, name) {
        const row = findChild(page, identifier)
        verify(row, identifier)
        return findChild(row, name)
    }
    function faceOf(page, style) {
        const card = findChild(findChild(page, "settings.activities.temporary.bluetooth.style"), "card:" + style)
        verify(card, style)
        return findChild(card, "preview").parent
    }

    function test_aFreshInstallShowsTheDefaults() {
        const page = createTemporaryObject(bluetoothPage, testCase)
        compare(control(page, "settings.activities.temporary.bluetooth", "switch").checked, true)
        compare(control(page, "settings.activities.temporary.bluetooth.duration", "slider").value, 5)
        compare(findChild(page, "settings.activities.temporary.bluetooth.style").selection, "compact")
        compare(findChild(page, "settings.activities.temporary.bluetooth.batteryIndicator").selection, "percent")
        compare(control(page, "settings.activities.temporary.bluetooth.batteryStroke", "switch").checked, false)
    }

    function test_theNoticeSwitchedOffDimsOnlyTheDuration() {
        const page = createTemporaryObject(bluetoothPage, testCase)
        findChild(page, "settings.activities.temporary.bluetooth").edited(false)
        compare(BluetoothViewsFixture.storedValue("settings.temporary.bluetooth"), false)
        const duration = findChild(page, "settings.activities.temporary.bluetooth.duration")
        verify(!duration.enabled)
        compare(duration.opacity, 0.5)
        verify(findChild(page, "settings.activities.temporary.bluetooth.style").enabled)
        verify(findChild(page, "settings.activities.temporary.bluetooth.batteryIndicator").enabled)
    }

    function test_slidingStoresWholeSeconds_data() {
        return [
            { tag: "up", slid: 3.6, stored: 4 },
            { tag: "half", slid: 2.5, stored: 3 },
            { tag: "below", slid: 0.2, stored: 1 },
        ]
    }
    function test_slidingStoresWholeSeconds(data) {
        const page = createTemporaryObject(bluetoothPage, testCase)
        findChild(page, "settings.activities.temporary.bluetooth.duration").edited(data.slid)
        compare(BluetoothViewsFixture.storedValue("settings.temporary.bluetooth.duration"), data.stored)
        compare(control(page, "settings.activities.temporary.bluetooth.duration", "slider").value, data.stored)
    }

    function test_aStoredDurationOutOfRangeShowsClamped() {
        BluetoothViewsFixture.storeAndReopen("settings.temporary.bluetooth.duration", 9)
        const page = createTemporaryObject(bluetoothPage, testCase)
        compare(control(page, "settings.activities.temporary.bluetooth.duration", "slider").value, 5)
    }

    function test_theCircleIndicatorTurnsOnlyTheCompactSampleIntoARing() {
        const page = createTemporaryObject(bluetoothPage, testCase)
        const compact = findChild(faceOf(page, "compact"), "compactPreview")
        const detailedRing = findChild(findChild(faceOf(page, "detailed"), "detailedPreview"), "batteryRing")
        verify(findChild(compact, "compactSample").visible)
        verify(!findChild(compact, "batteryRing").visible)
        verify(detailedRing.visible)
        findChild(page, "settings.activities.temporary.bluetooth.batteryIndicator").edited("circle")
        compare(BluetoothViewsFixture.storedValue("settings.bluetooth.batteryIndicatorStyle"), "circle")
        verify(!findChild(compact, "compactSample").visible)
        verify(findChild(compact, "batteryRing").visible)
        verify(detailedRing.visible)
    }

    function test_choosingALayoutStoresItAndScalesTheOtherFace() {
        const page = createTemporaryObject(bluetoothPage, testCase)
        compare(faceOf(page, "compact").scale, 1)
        compare(faceOf(page, "detailed").scale, 0.97)
        findChild(page, "settings.activities.temporary.bluetooth.style").selected("detailed")
        compare(BluetoothViewsFixture.storedValue("settings.bluetooth.appearanceStyle"), "detailed")
        compare(faceOf(page, "detailed").scale, 1)
        compare(faceOf(page, "compact").scale, 0.97)
    }

    function test_thePreviewOutline_data() {
        return [
            { tag: "no notch stroke", notchStroke: false, battery: true, neutral: false, color: "transparent" },
            { tag: "battery outline", notchStroke: true, battery: true, neutral: false, color: Qt.rgba(0.204, 0.78, 0.349, 0.3) },
            { tag: "neutral stroke", notchStroke: true, battery: true, neutral: true, color: Qt.rgba(1, 1, 1, 0.2) },
            { tag: "outline off", notchStroke: true, battery: false, neutral: false, color: Qt.rgba(1, 1, 1, 0.2) },
        ]
    }
    function test_thePreviewOutline(data) {
        BluetoothViewsFixture.applicationSettings.isShowNotchStrokeEnabled = data.notchStroke
        BluetoothViewsFixture.applicationSettings.isDefaultActivityStrokeEnabled = data.neutral
        BluetoothViewsFixture.storeAndReopen("settings.bluetooth.batteryStrokeEnabled", data.battery)
        const page = createTemporaryObject(bluetoothPage, testCase)
        for (const style of ["compact", "detailed"])
            verify(Qt.colorEqual(findChild(faceOf(page, style), "preview").border.color, data.color), style)
    }

    function test_theNeutralActivityStrokeDimsTheOutlineRowAndKeepsItsValue() {
        BluetoothViewsFixture.storeAndReopen("settings.bluetooth.batteryStrokeEnabled", true)
        const page = createTemporaryObject(bluetoothPage, testCase)
        const row = findChild(page, "settings.activities.temporary.bluetooth.batteryStroke")
        verify(row.enabled)
        BluetoothViewsFixture.applicationSettings.isDefaultActivityStrokeEnabled = true
        verify(!row.enabled)
        compare(row.opacity, 0.5)
        compare(control(page, "settings.activities.temporary.bluetooth.batteryStroke", "switch").checked, true)
    }

    // Each layout card shows the light or dark backdrop picture behind its preview.
    function test_theLayoutCardsShowTheBackdropPicture() {
        const page = createTemporaryObject(bluetoothPage, testCase)
        const picker = findChild(page, "settings.activities.temporary.bluetooth.style")
        for (const style of ["compact", "detailed"]) {
            const picture = findChild(findChild(picker, "card:" + style), "cardPicture")
            verify(picture.sourceText.endsWith(picker.isDarkScheme ? "backgroundDark.svg" : "backgroundLight.svg"), picture.sourceText)
            tryVerify(() => picture.isShown, 5000, style)
        }
    }
}
