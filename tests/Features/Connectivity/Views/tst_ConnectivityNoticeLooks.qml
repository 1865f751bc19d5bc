import QtQuick
import QtTest
import Larkspire.UIKit
import Larkspire.Features.Connectivity

// What the connectivity notices draw: application icons cut to their
// corners, gradient fills where a flat colour would do, and the weights of
// their symbols.
TestCase {
    id: testCase
    name: "ConnectivityNoticeLooks"
    when: windowShown
    visible: true
    width: 400
    height: 200

    readonly property string iconPath: Qt.resolvedUrl("red-application-icon.png").toString().replace("file://", "")

    Component {
        id: logoComponent
        VpnLogo {
            x: 20
            y: 20
            iconName: testCase.iconPath
        }
    }
    Component {
        id: hotspotComponent
        Rectangle {
            property alias view: hotspot
            width: 200
            height: 40
            color: "black"
            HotspotActiveNotchView {
                id: hotspot
                anchors.fill: parent
                style: "battery"
            }
        }
    }
    Component {
        id: vpnNoticeComponent
        VpnNoticeView {
            width: 300
            height: 100
        }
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
    function collect(item, matches, found) {
        if (matches(item))
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            collect(item.children[i], matches, found)
    }
    // How much more red than green a pixel is: 1 for the red icon, 0 for the white window.
    function redness(image, x, y) {
        const p = image.pixel(x, y)
        return p.r - p.g
    }
    // The brightest green of the row: the fill's tone there, wherever the glyphs lie.
    function greenestInRow(image, y) {
        let most = 0
        for (let x = 0; x < image.width; ++x)
            most = Math.max(most, image.pixel(x, y).g)
        return most
    }

    function test_anApplicationIconIsCutToItsCorners_data() {
        return [
            { tag: "notch: 30 with corners of 6", size: 30, radius: 6 },
            { tag: "pill: a circle of 20", size: 20, radius: 10 },
            { tag: "page: 50 with corners of 6", size: 50, radius: 6 },
        ]
    }
    function test_anApplicationIconIsCutToItsCorners(data) {
        const logo = createTemporaryObject(logoComponent, testCase, { iconSize: data.size, iconCornerRadius: data.radius })
        tryCompare(logo, "hasIcon", true)
        waitForRendering(logo)
        const image = grabImage(logo)
        compare(image.width, data.size)
        verify(redness(image, data.size / 2, data.size / 2) > 0.95, "the middle shows")
        verify(redness(image, data.size / 2, 1) > 0.95, "the middle of the top edge shows")
        for (const corner of [[0, 0], [data.size - 1, 0], [0, data.size - 1], [data.size - 1, data.size - 1]])
            verify(redness(image, corner[0], corner[1]) < 0.1, "cut at " + corner + ": " + redness(image, corner[0], corner[1]))
    }

    function test_theBatteryLevelIsFilledWithTheGradientOfItsColour() {
        const host = createTemporaryObject(hotspotComponent, testCase)
        const text = findChild(host.view, "hotspotTrailingText")
        compare(text.text, "100%")
        const fill = findChild(host.view, "hotspotTrailingGradient")
        verify(fill.active)
        waitForRendering(fill)
        const image = grabImage(fill)
        // The glyphs' rows from a third down to two thirds: lighter above than below.
        const upper = greenestInRow(image, Math.round(image.height * 0.35))
        const lower = greenestInRow(image, Math.round(image.height * 0.65))
        verify(upper > lower + 0.03, "lighter above (" + upper + ") than below (" + lower + ")")
    }

    function test_theBatteryLevelReadsAndColoursAsReported_data() {
        const green = "green", yellow = "yellow", red = "red"
        return [
            { tag: "none known", known: false, level: 0, text: "100%", colour: green },
            { tag: "19", known: true, level: 19, text: "19%", colour: red },
            { tag: "20", known: true, level: 20, text: "20%", colour: yellow },
            { tag: "49", known: true, level: 49, text: "49%", colour: yellow },
            { tag: "50", known: true, level: 50, text: "50%", colour: green },
            { tag: "100", known: true, level: 100, text: "100%", colour: green },
            { tag: "above 100", known: true, level: 140, text: "100%", colour: green },
            { tag: "0", known: true, level: 0, text: "0%", colour: red },
            { tag: "negative", known: true, level: -7, text: "0%", colour: red },
        ]
    }
    function test_theBatteryLevelReadsAndColoursAsReported(data) {
        const host = createTemporaryObject(hotspotComponent, testCase)
        host.view.batteryLevelKnown = data.known
        host.view.batteryLevel = data.level
        const text = findChild(host.view, "hotspotTrailingText")
        const fill = findChild(host.view, "hotspotTrailingGradient")
        compare(text.text, data.text)
        compare(fill.color.toString(), { green: "#34c759", yellow: "#ffcc00", red: "#ff3b30" }[data.colour])
        waitForRendering(fill)
        // What is drawn: the glyphs' most saturated pixel is of the level's hue.
        const image = grabImage(fill)
        let best = null
        for (let y = 0; y < image.height; ++y) {
            for (let x = 0; x < image.width; ++x) {
                const p = image.pixel(x, y)
                if (!best || Math.max(p.r, p.g) - p.b > Math.max(best.r, best.g) - best.b)
                    best = p
            }
        }
        const hue = best.r > 0.6 && best.g < 0.5 ? "red" : best.g > 0.6 && best.r < 0.5 ? "green" : "yellow"
        compare(hue, data.colour, "drawn as " + best)
    }

    // The detailed notice's parts share one centre line at its bottom: the icon with
    // its bottom padding (10 under a symbol), the two texts, and the time with its 6.
    function test_theDetailedNoticeCentresItsPartsOnOneRow() {
        const notice = createTemporaryObject(vpnNoticeComponent, testCase, { settings: { isVPNDetailVisible: true } })
        const logo = findChild(notice, "vpnDetailedLogo")
        const texts = findChild(notice, "vpnDetailedTexts")
        const time = findChild(notice, "vpnTime")
        tryVerify(() => texts.height > 0 && time.x > logo.x)
        const top = item => item.mapToItem(notice, 0, 0).y
        const padded = [[top(logo), top(logo) + logo.height + 10], [top(texts), top(texts) + texts.height],
            [top(time), top(time) + time.height + 6]]
        const centre = padded[0][0] + (padded[0][1] - padded[0][0]) / 2
        for (const frame of padded)
            fuzzyCompare(frame[0] + (frame[1] - frame[0]) / 2, centre, 0.5)
        fuzzyCompare(Math.max(...padded.map(frame => frame[1])), notice.height - 10, 0.5)
    }

    function test_theHotspotSymbolIsBoldAndTheDetailedShieldRegular() {
        const host = createTemporaryObject(hotspotComponent, testCase)
        const symbols = []
        collect(host.view, item => item.symbolName === "personalhotspot", symbols)
        compare(symbols.length, 1)
        compare(symbols[0].font.weight, Font.Bold)

        const notice = createTemporaryObject(vpnNoticeComponent, testCase)
        const glyphs = []
        collect(notice, item => item.objectName === "vpnShieldGlyph", glyphs)
        compare(glyphs.length, 2)
        // The compact shield is semibold, the detailed one of the default weight.
        const weights = glyphs.map(glyph => glyph.font.weight).sort()
        compare(weights, [Font.Normal, Font.DemiBold])
    }
}
