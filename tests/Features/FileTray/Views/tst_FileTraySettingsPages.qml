import QtQuick
import QtTest
import Larkspire.Features.FileTray
import LarkspireTest

TestCase {
    id: testCase
    name: "FileTraySettingsPages"
    when: windowShown
    visible: true
    width: 640
    height: 900

    Component {
        id: dropPage
        DragAndDropSettingsView {
            width: 600
            height: 880
            mediaSettings: FileTrayViewsFixture.mediaSettings
            applicationSettings: FileTrayViewsFixture.applicationSettings
        }
    }
    Component {
        id: trayPage
        FileTraySettingsView {
            width: 600
            height: 880
            mediaSettings: FileTrayViewsFixture.mediaSettings
            applicationSettings: FileTrayViewsFixture.applicationSettings
        }
    }

    function init() {
        FileTrayViewsFixture.reset()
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
    function visibleChildren(item, name) {
        let count = item.objectName === name && item.visible ? 1 : 0
        for (let i = 0; i < item.children.length; ++i)
            count += visibleChildren(item.children[i], name)
        return count
    }

    function test_theDefaultsShowBothZonesInAWideNotchAndEverySwitchOn() {
        const page = createTemporaryObject(dropPage, testCase)
        const preview = findChild(page, "dragAndDropPreview")
        compare(preview.notchWidth, 430)
        verify(findChild(page, "dragAndDropPreviewZone_airDrop"))
        verify(findChild(page, "dragAndDropPreviewZone_tray"))
        tryVerify(() => findChild(page, "dragAndDropPreviewZone_airDrop").x < findChild(page, "dragAndDropPreviewZone_tray").x)
        compare(preview.showsStroke, false)
        for (const row of ["settings.activities.live.drop", "settings.activities.live.drop.airdrop",
                           "settings.activities.live.drop.tray", "settings.activities.live.drop.basket"])
            compare(findChild(page, row).isOn, true, row)
        compare(findChild(page, "settings.activities.live.drop.mode").selection, "combined")
        verify(findChild(page, "settings.dragAndDrop.tray"))
    }

    function test_theModeNarrowsThePreviewAndColoursItsStroke_data() {
        return [
            { tag: "airDrop", mode: "airDrop", width: 280, zones: 1, defaultStroke: false, opacity: 1, colour: Qt.rgba(0, 0.478, 1, 0.3) },
            { tag: "trayHalved", mode: "tray", width: 280, zones: 1, defaultStroke: false, opacity: 0.5, colour: Qt.rgba(1, 1, 1, 0.15) },
            { tag: "defaultStroke", mode: "airDrop", width: 280, zones: 1, defaultStroke: true, opacity: 1, colour: Qt.rgba(1, 1, 1, 0.2) },
            { tag: "combined", mode: "combined", width: 430, zones: 2, defaultStroke: false, opacity: 1, colour: Qt.rgba(1, 1, 1, 0.2) },
        ]
    }
    function test_theModeNarrowsThePreviewAndColoursItsStroke(data) {
        const page = createTemporaryObject(dropPage, testCase)
        FileTrayViewsFixture.applicationSettings.isShowNotchStrokeEnabled = true
        FileTrayViewsFixture.applicationSettings.isDefaultActivityStrokeEnabled = data.defaultStroke
        FileTrayViewsFixture.applicationSettings.notchStrokeOpacity = data.opacity
        findChild(page, "settings.activities.live.drop.mode").edited(data.mode)
        compare(FileTrayViewsFixture.storedValue("settings.live.dragAndDrop.mode"), data.mode)
        const preview = findChild(page, "dragAndDropPreview")
        compare(preview.notchWidth, data.width)
        compare(findChild(page, "dragAndDropPreviewZones").children.length - 1, data.zones)
        fuzzyCompare(page.previewStrokeColor.r, data.colour.r, 0.01)
        fuzzyCompare(page.previewStrokeColor.b, data.colour.b, 0.01)
        fuzzyCompare(page.previewStrokeColor.a, data.colour.a, 0.01)
    }

    function test_aSwitchTurnedOffLeavesTheOthers() {
        const page = createTemporaryObject(dropPage, testCase)
        findChild(page, "settings.activities.live.drop").edited(false)
        compare(FileTrayViewsFixture.storedValue("settings.live.dragAndDrop"), false)
        compare(findChild(page, "settings.activities.live.drop.airdrop").isOn, true)
        verify(findChild(page, "settings.activities.live.drop.airdrop").enabled)
        verify(findChild(page, "settings.dragAndDrop.tray").visible)
    }

    function captions(item, found) {
        if (item.objectName === "cardCaption" && item.visible)
            found.push(item.text)
        const children = item.contentItem && item.contentItem !== item ? [item.contentItem].concat(Array.from(item.children)) : item.children
        for (let i = 0; i < children.length; ++i)
            captions(children[i], found)
        return found
    }
    function test_theCardsAreTheActivityAndTheTargetThenAnUntitledFlushOne() {
        const page = createTemporaryObject(dropPage, testCase)
        compare(Array.from(new Set(captions(page, []))), ["DRAG AND DROP", "DROP TARGET"])
        const row = findChild(page, "settings.dragAndDrop.tray")
        const box = row.parent.parent
        compare(row.mapToItem(box, 0, 0).x, 0)
        compare(row.mapToItem(box, 0, 0).y, 0)
        compare(row.width, box.width)
    }

    function test_theSubPageRowOpensTheTraysPage() {
        const page = createTemporaryObject(dropPage, testCase)
        const opened = createTemporaryObject(signalSpyComponent, testCase, { target: page, signalName: "opened" })
        findChild(page, "settings.dragAndDrop.tray").opened("fileTray")
        compare(opened.count, 1)
        compare(opened.signalArguments[0][0], "fileTray")
    }

    Component {
        id: signalSpyComponent
        SignalSpy { }
    }

    function test_theTrayPageShowsFourSamplesWhoseBadgesFollowTheSwitch() {
        const page = createTemporaryObject(trayPage, testCase)
        compare(findChild(page, "settings.activities.live.drop.trayScrollDirection").selection, "horizontal")
        compare(findChild(page, "fileTrayPreviewCount").value, 4)
        compare(visibleChildren(page, "fileTrayPreviewRemoveBadge"), 4)
        compare(findChild(page, "settings.activities.live.drop.tray.hideRemoveButton").showsBadge, false)
        findChild(page, "settings.activities.live.drop.tray.hideRemoveButton").edited(true)
        compare(FileTrayViewsFixture.storedValue("settings.live.tray.removeButtonHidden"), true)
        compare(visibleChildren(page, "fileTrayPreviewRemoveBadge"), 0)
        findChild(page, "settings.activities.live.drop.trayScrollDirection").edited("vertical")
        compare(FileTrayViewsFixture.storedValue("settings.live.tray.scrollDirection"), "vertical")
    }
}
