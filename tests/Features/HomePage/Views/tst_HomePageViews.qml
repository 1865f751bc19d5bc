import QtQuick
import QtTest
import Larkspire.Features.HomePage
import LarkspireTest

TestCase {
    id: testCase
    name: "HomePageViews"
    when: windowShown
    visible: true
    width: 600
    height: 420

    Component {
        id: pagerComponent
        HomePageNotchView {
            width: 430
            height: 198
            model: HomePageFixture.pager
            initialPage: HomePageFixture.shownPage
        }
    }
    Component {
        id: blackHostComponent
        Rectangle {
            width: 430
            height: 198
            color: "black"
        }
    }
    Component {
        id: whiteFillComponent
        Rectangle {
            anchors.fill: parent
            color: "white"
        }
    }
    Component {
        id: framePositionsComponent
        // What `position` read in each frame of the window since the recorder was made.
        Connections {
            property var position: () => 0
            property var positions: []
            function onFrameSwapped() { positions.push(position()) }
        }
    }
    Component {
        id: indicatorComponent
        Item {
            width: 600
            height: 300
            property alias indicator: view
            HomePagePageIndicatorView {
                id: view
                model: HomePageFixture.indicator
            }
        }
    }
    Component {
        id: customizeComponent
        HomeCustomizeView {
            width: 500
            height: 390
            model: HomePageFixture.customization
        }
    }

    Component {
        id: frameRecorderComponent
        // What the window showed, in each of its frames since the recorder was made, where `place` says then.
        Connections {
            property var place: () => Qt.point(0, 0)
            property var frames: []
            function onFrameSwapped() {
                const point = place()
                frames.push(ShownPixels.at(target, point.x, point.y))
            }
        }
    }

    function init() {
        HomePageFixture.restart()
    }
    function findChild(item, name) {
        if (item.objectName === name)
            return item
        const children = item.contentItem && item.contentItem !== item
            ? [item.contentItem].concat(Array.from(item.children)) : item.children
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name)
            if (found)
                return found
        }
        return null
    }
    // The notch makes the pager once it shows the home pages expanded: a wheel step before would race their opening.
    function showPager() {
        HomePageFixture.expandHomePages()
        tryVerify(function () { return HomePageFixture.isExpanded && HomePageFixture.isSettled }, 5000,
                  "the notch shows the home pages")
        const pager = createTemporaryObject(pagerComponent, testCase)
        verify(pager)
        waitForRendering(pager)
        return pager
    }
    function wheelOnce(pager, towardsTheUser) {
        HomePageFixture.turnWheel(pager, towardsTheUser)
        tryVerify(function () { return HomePageFixture.isSettled }, 5000)
    }

    function test_theWheelStepsOnePageAndStopsAtBothEnds() {
        const pager = showPager()
        const pages = HomePageFixture.pager.pages
        compare(pager.currentPage, "mediaPlayer")
        wheelOnce(pager, false)
        compare(pager.currentPage, "mediaPlayer")
        compare(HomePageFixture.reports.length, 0)

        for (let i = 1; i < pages.length; ++i) {
            wheelOnce(pager, true)
            compare(pager.currentPage, pages[i])
            compare(HomePageFixture.shownPage, pages[i])
        }
        wheelOnce(pager, true)
        compare(pager.currentPage, pages[pages.length - 1], "no wrap-around past the last page")
        compare(HomePageFixture.reports, pages.slice(1))
    }

    function test_aWheelStepSpringsToItsPageWhichIsShownOnceTheListRests_data() {
        return [{ tag: "horizontal", vertical: false }, { tag: "vertical", vertical: true }]
    }
    function test_aWheelStepSpringsToItsPageWhichIsShownOnceTheListRests(data) {
        const others = HomePageFixture.pager.pages.filter(page => ["mediaPlayer", "revenue", "traffic"].indexOf(page) < 0)
        HomePageFixture.setDisabledPages(others.concat(["camera"]))
        HomePageFixture.setVerticalPaging(data.vertical)
        const pager = showPager()
        const list = pager.pageList
        compare(pager.isVertical, data.vertical)
        const position = () => data.vertical ? list.contentY : list.contentX
        const step = (data.vertical ? list.height : list.width) + list.spacing
        const rests = () => !pager.isScrolling && !list.moving
            && position() === (data.vertical ? list.currentItem.y : list.currentItem.x)
        const recordFrames = () => createTemporaryObject(framePositionsComponent, testCase,
                                                         { target: testCase.Window.window, position: position })
        const there = recordFrames()
        wheelOnce(pager, true)
        compare(pager.currentPage, "revenue")
        tryVerify(rests, 3000, "the list comes to rest")
        compare(position(), step)
        const furthest = Math.max(...there.positions)
        verify(furthest > step + 1, "the spring carries the list past the page before it settles ("
            + furthest + " against " + step + ")")
        compare(HomePageFixture.shownPage, "revenue")
        tryCompare(findChild(pager, "activePageProbe:revenue"), "isActive", true)

        // Stepped back on the way to the next page, the list turns where it is and springs back to rest.
        HomePageFixture.turnWheel(pager, true)
        compare(pager.currentPage, "traffic")
        tryVerify(() => position() > step * 1.3, 3000)
        const turnedAt = position()
        const back = recordFrames()
        HomePageFixture.turnWheel(pager, false)
        compare(pager.currentPage, "revenue")
        tryVerify(rests, 3000, "the list comes to rest again")
        compare(position(), step)
        verify(back.positions.length > 2 && Math.abs(back.positions[0] - turnedAt) < 40
               && Math.max(...back.positions) < turnedAt + 40 && Math.min(...back.positions) > step * 0.97,
               "from " + turnedAt + " straight back to " + step + ": " + back.positions)
        compare(HomePageFixture.shownPage, "revenue")
        tryCompare(findChild(pager, "activePageProbe:revenue"), "isActive", true)
        const traffic = findChild(pager, "activePageProbe:traffic")
        verify(traffic === null || !traffic.isActive)
    }

    function test_aDragOnTheWayOfAWheelStepTakesOverAndThePageWhereItRestsIsShown() {
        const others = HomePageFixture.pager.pages.filter(page => ["mediaPlayer", "revenue", "traffic"].indexOf(page) < 0)
        HomePageFixture.setDisabledPages(others.concat(["camera"]))
        const pager = showPager()
        const list = pager.pageList
        const step = list.width + list.spacing
        HomePageFixture.turnWheel(pager, true)
        compare(pager.currentPage, "revenue")
        tryVerify(() => list.contentX > step * 0.75, 3000)
        verify(pager.isScrolling && !list.moving, "the spring still runs")
        // Dragged on well past the page the wheel was going to, held, then let go.
        mousePress(pager, 390, 100)
        for (let x = 370; x >= 10; x -= 20)
            mouseMove(pager, x, 100, 10, Qt.LeftButton)
        mouseMove(pager, 10, 100, 300, Qt.LeftButton)
        mouseRelease(pager, 10, 100, Qt.LeftButton, Qt.NoModifier, 10)
        tryVerify(() => !pager.isScrolling && !list.moving && list.contentX === list.currentItem.x, 5000,
                  "the list comes to rest")
        compare(pager.currentPage, "traffic", "where the hand left it, at " + list.contentX)
        compare(list.contentX, 2 * step)
        compare(HomePageFixture.shownPage, "traffic")
        tryCompare(findChild(pager, "activePageProbe:traffic"), "isActive", true)
    }

    function test_thePagesAreCutToRoundedCorners() {
        HomePageFixture.expandHomePages()
        const host = createTemporaryObject(blackHostComponent, testCase)
        const pager = createTemporaryObject(pagerComponent, host)
        const page = findChild(pager, "homePage:mediaPlayer")
        verify(page)
        createTemporaryObject(whiteFillComponent, page)
        waitForRendering(host)
        const frame = findChild(pager, "homePageFrame")
        const image = grabImage(host)
        const lightness = (x, y) => {
            const point = frame.mapToItem(host, x, y)
            const pixel = image.pixel(Math.round(point.x), Math.round(point.y))
            return (pixel.r + pixel.g + pixel.b) / 3
        }
        const w = frame.width
        const h = frame.height
        // A radius of 20: two points in from a corner is outside the curve, ten in is inside it.
        for (const corner of [[1, 1], [w - 2, 1], [1, h - 2], [w - 2, h - 2]])
            verify(lightness(corner[0], corner[1]) < 0.2, "cut at " + corner)
        for (const inside of [[10, 10], [w - 11, 10], [10, h - 11], [w - 11, h - 11], [w / 2, 1], [1, h / 2]])
            verify(lightness(inside[0], inside[1]) > 0.8, "shown at " + inside)
    }

    function test_aFlickAcrossPagesReportsOnlyWhereItComesToRest() {
        const pager = showPager()
        const list = pager.pageList
        // A quick swipe to the left, released while moving.
        mousePress(pager, 360, 100)
        for (let x = 340; x >= 60; x -= 40)
            mouseMove(pager, x, 100, 5, Qt.LeftButton)
        mouseRelease(pager, 60, 100, Qt.LeftButton, Qt.NoModifier, 5)
        tryVerify(function () { return list.moving }, 1000)
        tryVerify(function () { return !list.moving }, 5000)
        verify(pager.currentPage !== "mediaPlayer")
        compare(HomePageFixture.reports, [pager.currentPage])
        compare(HomePageFixture.shownPage, pager.currentPage)
    }

    function test_onlyTheCurrentPageIsToldItIsActive() {
        const others = HomePageFixture.pager.pages.filter(page => ["mediaPlayer", "revenue", "traffic"].indexOf(page) < 0)
        HomePageFixture.setDisabledPages(others.concat(["camera"]))
        const pager = showPager()
        compare(HomePageFixture.pager.pages, ["mediaPlayer", "revenue", "traffic"])
        wheelOnce(pager, true)
        compare(pager.currentPage, "revenue")
        const revenue = findChild(pager, "activePageProbe:revenue")
        verify(revenue)
        tryCompare(revenue, "isActive", true)
        HomePageFixture.turnWheel(pager, true)
        compare(pager.currentPage, "traffic")
        // The page gliding away is still drawn, no longer current.
        compare(revenue.isActive, false)
        tryVerify(function () {
            const traffic = findChild(pager, "activePageProbe:traffic")
            return traffic !== null && traffic.isActive
        }, 2000)
    }

    function test_switchingOffThePageOnScreenGoesToTheFirstPage() {
        const pager = showPager()
        wheelOnce(pager, true)
        compare(pager.currentPage, "fileShelf")
        HomePageFixture.setDisabledPages(["camera", "fileShelf"])
        tryCompare(pager, "currentPage", "mediaPlayer")
        compare(HomePageFixture.shownPage, "mediaPlayer")
        verify(HomePageFixture.pager.pages.indexOf("fileShelf") < 0)
    }

    function test_theIndicatorJumpsToTheDotPointedAt() {
        HomePageFixture.setIndicatorEnabled(true)
        const pager = showPager()
        const holder = createTemporaryObject(indicatorComponent, testCase)
        const indicator = holder.indicator
        tryVerify(function () { return indicator.visible }, 2000)
        const pages = HomePageFixture.pager.pages
        // medium: a 5-point margin, then a dot every 14 points.
        compare(indicator.width, 10 + pages.length * 8 + (pages.length - 1) * 6)
        compare(indicator.height, 18)
        mouseClick(indicator, 5 + 14 * 3 + 4, 9)
        compare(HomePageFixture.shownPage, pages[3])
        tryCompare(pager, "currentPage", pages[3])
        tryVerify(function () { return Math.abs(pager.pageList.contentX - pager.pageList.currentItem.x) < 1 },
                  1000, "the pager shows that page")

        // A drag along the capsule past its last dot keeps the last page.
        mousePress(indicator, 5 + 4, 9)
        compare(HomePageFixture.shownPage, pages[0])
        mouseMove(indicator, indicator.width + 40, 9)
        mouseRelease(indicator, indicator.width + 40, 9)
        compare(HomePageFixture.shownPage, pages[pages.length - 1])

        HomePageFixture.collapse()
        tryVerify(function () { return !indicator.visible }, 2000)
    }

    function test_theIndicatorFadesInAndOut() {
        HomePageFixture.setIndicatorEnabled(true)
        showPager()
        const holder = createTemporaryObject(indicatorComponent, testCase)
        const indicator = holder.indicator
        // Its opacities while it comes, and whether it was still drawn when it stopped taking the pointer.
        const recorder = {opacities: [], drawnWhenLeaving: false}
        indicator.opacityChanged.connect(() => recorder.opacities.push(indicator.opacity))
        indicator.enabledChanged.connect(() => {
            if (!indicator.enabled)
                recorder.drawnWhenLeaving = indicator.visible
        })
        tryVerify(() => indicator.enabled, 2000)
        tryVerify(() => indicator.opacity === 1, 3000)
        verify(recorder.opacities.some(value => value > 0 && value < 1), "it pops in: " + recorder.opacities)

        HomePageFixture.collapse()
        tryVerify(() => !indicator.enabled, 2000)
        verify(recorder.drawnWhenLeaving, "it vanishes at once")
        tryVerify(() => !indicator.visible, 2000)
    }

    function showCustomization() {
        HomePageFixture.requestCustomization()
        tryVerify(function () { return HomePageFixture.customization !== null && HomePageFixture.isExpanded }, 3000)
        const view = createTemporaryObject(customizeComponent, testCase)
        waitForRendering(view)
        return view
    }

    function test_doneSavesTheArrangement() {
        const view = showCustomization()
        mouseClick(findChild(view, "customizeHide:vpn"))
        compare(HomePageFixture.customization.hidden[0], "vpn")
        mouseClick(findChild(view, "customizeShow:camera"))
        compare(HomePageFixture.storedDisabled, ["camera"], "nothing is written before Done")
        mouseClick(findChild(view, "customizeDone"))
        tryVerify(function () { return !HomePageFixture.isCustomizing }, 2000)
        compare(HomePageFixture.storedDisabled, ["vpn"])
        const order = HomePageFixture.storedOrder
        compare(order[order.length - 1], "vpn")
        compare(order[order.length - 2], "camera")
    }

    // Whether `item`'s `property` passes strictly between its ends from now on.
    function recordBetween(item, property) {
        const record = {between: false}
        item[property + "Changed"].connect(() => {
            if (item[property] > 0.0001 && item[property] < 0.9999)
                record.between = true
        })
        return record
    }

    function test_aPageHiddenOrShownFadesAndItsChipGrowsOrShrinks() {
        const view = showCustomization()
        const tile = findChild(view, "customizeTile:vpn")
        compare(tile.opacity, 1)

        // Hidden: its tile fades out where it stood, its chip grows in from nothing.
        const cell = Qt.point(tile.x, tile.y)
        let tileFade = recordBetween(tile, "opacity")
        mouseClick(findChild(view, "customizeHide:vpn"))
        tryVerify(() => findChild(view, "customizeShow:vpn") !== null, 2000, "no chip for the hidden page")
        const chip = findChild(view, "customizeShow:vpn")
        const chipGrowth = recordBetween(chip, "scale")
        const chipFade = recordBetween(chip, "opacity")
        tryVerify(() => !tile.visible, 3000, "the tile stays")
        compare(Qt.point(tile.x, tile.y), cell, "the fading tile left its cell")
        verify(tileFade.between, "the tile vanishes at once")
        tryVerify(() => chip.scale === 1 && chip.opacity === 1, 3000)
        verify(chipGrowth.between && chipFade.between, "the chip pops in")

        // Shown again: the chip shrinks to nothing and goes, the tile fades back in.
        tileFade = recordBetween(tile, "opacity")
        const chipShrink = recordBetween(chip, "scale")
        mouseClick(chip)
        tryVerify(() => findChild(view, "customizeShow:vpn") === null, 3000, "the chip stays")
        verify(chipShrink.between, "the chip vanishes at once")
        tryVerify(() => tile.opacity === 1, 3000)
        verify(tileFade.between, "the tile pops in")
    }

    function test_cancelOrACollapseSavesNothing() {
        const before = HomePageFixture.storedOrder
        let view = showCustomization()
        mouseClick(findChild(view, "customizeHide:weather"))
        mouseClick(findChild(view, "customizeCancel"))
        tryVerify(function () { return !HomePageFixture.isCustomizing && HomePageFixture.isSettled }, 3000)
        compare(HomePageFixture.storedOrder, before)
        compare(HomePageFixture.storedDisabled, ["camera"])

        view = showCustomization()
        mouseClick(findChild(view, "customizeHide:weather"))
        HomePageFixture.collapse()
        tryVerify(function () { return !HomePageFixture.isCustomizing }, 2000)
        compare(HomePageFixture.storedOrder, before)
        compare(HomePageFixture.storedDisabled, ["camera"])
    }

    // The wiggling tiles are drawn as pictures, yet the first frame of customise mode already shows them.
    function test_theTilesShowInCustomiseModesFirstFrame() {
        HomePageFixture.requestCustomization()
        tryVerify(function () { return HomePageFixture.customization !== null && HomePageFixture.isExpanded }, 3000)
        waitForRendering(testCase)
        const first = HomePageFixture.customization.shown[0]
        let view = null
        const recorder = createTemporaryObject(frameRecorderComponent, testCase, {
            target: testCase.Window.window,
            // Inside the first tile's rounded square, beside its symbol.
            place: () => {
                const picture = findChild(view, "customizePicture:" + first)
                return picture.mapToItem(null, picture.width / 2 - 16, 22)
            }
        })
        view = createTemporaryObject(customizeComponent, testCase)
        tryVerify(() => recorder.frames.length > 0, 2000, "a frame is drawn")
        const shown = recorder.frames[0]
        verify(shown.r + shown.g + shown.b < 2.7, "the first frame shows the tile, not the window behind: " + shown)
        tryVerify(() => findChild(view, "customizePicture:" + first).layer.enabled, 2000, "then drawn as a picture")
    }

    function test_everyTileShowsItsWholeTitle() {
        const view = showCustomization()
        const pages = HomePageFixture.customization.shown
        verify(pages.length > 10)
        for (let i = 0; i < pages.length; ++i) {
            const title = findChild(view, "customizeTitle:" + pages[i])
            verify(title, pages[i])
            verify(!title.truncated, title.text + " is cut")
            verify(title.contentWidth <= title.width, title.text)
        }
    }

    function test_aTileDraggedToTheFirstCellMovesItsPageFirst() {
        const view = showCustomization()
        const tile = findChild(view, "customizeTile:weather")
        const grid = findChild(view, "customizeGrid")
        const start = tile.mapToItem(view, tile.width / 2, tile.height / 2)
        const target = grid.mapToItem(view, 10, 10)
        mousePress(view, start.x, start.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(view, start.x + (target.x - start.x) * step / 10, start.y + (target.y - start.y) * step / 10, 5,
                      Qt.LeftButton)
        compare(HomePageFixture.customization.dragging, "weather")
        mouseRelease(view, target.x, target.y)
        compare(HomePageFixture.customization.shown[0], "weather")
        compare(HomePageFixture.customization.dragging, "")
    }
}
