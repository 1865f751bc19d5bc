pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.Gestures
import Larkspire.Motion
import Larkspire.Shapes
import Larkspire.UIKit
import Larkspire.Features.HomePage

// The pager of the home pages in the expanded notch: one page at a time, in
// the user's order, paged by trackpad scrolling (snapping to a page), by the
// mouse wheel (one page per step, springing there and stopping at both ends)
// and by the page indicator (which changes `initialPage`). The page on screen
// is reported to the notch once it comes to rest (or a second after the last
// page change of a scroll that never reports its rest), so the notch takes
// that page's size. The pages are cut to the frame's rounded corners.
Item {
    id: pager
    objectName: "homePagePager"

    property HomePagePager model: null
    // The page the home content opens on; the indicator moves the pager by changing it.
    property string initialPage: ""

    readonly property bool isPillForm: NotchEnvironment.isDynamicIsland
    readonly property bool isVertical: model !== null && model.isVertical
    // The pages as the list shows them, taken from the model when it changes.
    property var pages: []
    readonly property bool reservesCameraHousing: !isPillForm && !isVertical
    readonly property real cornerRadius: 20
    // On the opaque black notch the corners are covered in black, which costs no more than the clip;
    // on glass they are masked.
    readonly property bool coversCorners: model !== null && model.isBackgroundOpaqueBlack
    readonly property string currentPage: list.currentIndex >= 0 && list.currentIndex < pages.length
                                          ? pages[list.currentIndex] : ""
    readonly property bool isScrolling: list.moving || wheelSpring.running
    readonly property alias pageList: list
    // The page last reported to the notch (or opened on).
    property string reportedPage: ""
    property bool isFollowingPages: false

    function report(page) {
        if (model !== null && page !== "" && page !== reportedPage) {
            reportedPage = page
            model.showPageInNotch(page)
        }
    }
    // A wheel step has the list: its position is the spring's (or, should a
    // hand take over on the way, the hand's), not held at the current page.
    property bool isWheelPaging: false
    // One wheel step; the wheel stops at the first and the last page. The page
    // stepped to is current at once, and the list springs to it from wherever
    // it is (a step before may have left it on the way).
    function turnPage(forward) {
        if (model === null)
            return
        const target = model.pageAfterStep(currentPage, forward)
        if (target === "")
            return
        list.cancelFlick()
        wheelSpring.stop()
        const from = list[wheelSpring.property]
        isWheelPaging = true
        list.currentIndex = pages.indexOf(target)
        // Made current, the page may be scrolled into view: the spring starts where the list was.
        list[wheelSpring.property] = from
        wheelSpring.from = from
        wheelSpring.to = isVertical ? list.currentItem.y : list.currentItem.x
        wheelSpring.start()
    }
    // The list holds its current page again, where it is told to go next.
    function endWheelSpring() {
        wheelSpring.stop()
        isWheelPaging = false
    }
    // Takes the model's pages, staying on the page shown when it is still
    // among them (else going to the first), without animation.
    function followPages(opening) {
        if (model === null)
            return
        const next = model.pages
        if (next.length === 0 && !opening) {
            model.hideHomePages()
            return
        }
        isFollowingPages = true
        endWheelSpring()
        pages = next
        const kept = pages.indexOf(opening ? initialPage : reportedPage)
        list.currentIndex = kept >= 0 ? kept : 0
        list.positionViewAtIndex(list.currentIndex, ListView.Beginning)
        isFollowingPages = false
        if (opening)
            reportedPage = currentPage
        else
            report(currentPage)
    }

    onModelChanged: followPages(true)
    onCurrentPageChanged: {
        if (currentPage === "" || isFollowingPages)
            return
        // Leaving a page ends its text input: the pager takes the focus.
        list.forceActiveFocus()
        fallbackReport.stop()
        if (isScrolling)
            fallbackReport.restart()
        else
            report(currentPage)
    }
    onIsScrollingChanged: {
        if (!isScrolling && !isFollowingPages) {
            fallbackReport.stop()
            report(currentPage)
        }
    }
    onInitialPageChanged: {
        const index = pages.indexOf(initialPage)
        if (index < 0 || initialPage === currentPage)
            return
        reportedPage = initialPage
        // The page a wheel step was springing to gives way at once, reporting nothing.
        isFollowingPages = true
        endWheelSpring()
        // The list glides there (a jump is not redrawn under the software renderer).
        list.currentIndex = index
        isFollowingPages = false
    }
    Component.onDestruction: {
        if (model !== null)
            model.pagerDisappeared()
    }
    Connections {
        target: pager.model
        function onPagesChanged() { pager.followPages(false) }
    }

    NumberAnimation {
        id: wheelSpring
        readonly property var curve: AnimationCurves.spring(0.36, 0.8)
        target: list
        property: pager.isVertical ? "contentY" : "contentX"
        duration: curve.duration
        easing: curve.easing
        onFinished: pager.isWheelPaging = false
    }
    Timer {
        id: fallbackReport
        interval: 1000
        onTriggered: pager.report(pager.currentPage)
    }

    ScrollFadeMask {
        id: frame
        objectName: "homePageFrame"
        anchors.fill: parent
        anchors.leftMargin: pager.isPillForm ? 8 : 33
        anchors.rightMargin: pager.isPillForm ? 8 : 33
        anchors.bottomMargin: pager.isPillForm ? 9 : 10
        // Covered corners need no mask; else the pages are masked only while something of theirs lies in a
        // corner. Either way a page moving or changing draws only what it changed, not a layer whole.
        cornerRadius: pager.coversCorners ? 0 : pager.cornerRadius
        horizontalFade: 0
        verticalFade: 0
        cutsOnlyWhenReached: true
        clip: true

        ListView {
            id: list
            objectName: "homePageList"

            anchors.fill: parent
            orientation: pager.isVertical ? ListView.Vertical : ListView.Horizontal
            snapMode: ListView.SnapOneItem
            // The enforced range would hold the list at its current page, against the spring.
            highlightRangeMode: pager.isWheelPaging ? ListView.NoHighlightRange : ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: 0
            highlightMoveDuration: 360
            boundsBehavior: Flickable.StopAtBounds
            spacing: 20
            model: pager.pages
            cacheBuffer: (pager.isVertical ? height : width) + spacing
            // Keys belong to the page on screen (the tray's space bar); the pager never turns on one.
            keyNavigationEnabled: false
            // A hand on the trackpad (or the list) takes over from a wheel step's
            // spring; where it leaves the list is the current page.
            onMovementStarted: wheelSpring.stop()
            onMovementEnded: {
                if (!pager.isWheelPaging)
                    return
                currentIndex = indexAt(contentX + width / 2, contentY + height / 2)
                pager.isWheelPaging = false
            }

            delegate: Item {
                id: page
                required property string modelData
                required property int index
                readonly property var view: pager.model !== null ? pager.model.pageView(modelData) : ({})
                readonly property bool isPanel: pager.model !== null && pager.model.isPanelPage(modelData)
                readonly property real distance: pager.isVertical
                    ? Math.min(Math.abs(y - list.contentY) / Math.max(list.height, 1), 1)
                    : Math.min(Math.abs(x - list.contentX) / Math.max(list.width, 1), 1)

                objectName: "homePage:" + modelData
                width: list.width
                height: list.height
                scale: 1 - 0.06 * distance
                opacity: Math.max(1 - 2 * distance, 0.7)

                Loader {
                    id: pageLoader
                    objectName: "homePageLoader"
                    anchors.fill: parent
                    anchors.topMargin: page.isPanel && pager.reservesCameraHousing && pager.model !== null
                                       ? pager.model.baseHeight : 0
                    source: page.view.component !== undefined ? page.view.component : ""
                    onLoaded: {
                        // Pages that refresh on show do so only once they are the one on screen:
                        // a swipe passing over a page, or turning back, does not show it.
                        if (item.hasOwnProperty("isActive"))
                            item.isActive = Qt.binding(() => pager.reportedPage === page.modelData)
                        if (item.hasOwnProperty("model"))
                            item.model = page.view.model
                        const properties = page.view.properties
                        for (const key in properties) {
                            if (item.hasOwnProperty(key))
                                item[key] = properties[key]
                        }
                    }
                }
                HomePageEmptyView {
                    anchors.fill: pageLoader
                    visible: pageLoader.status === Loader.Null
                    page: page.modelData
                }
            }

            NotchScrollableContentHover {
                viewModel: pager.model !== null ? pager.model.notch : null
            }
        }

        // The rounded corners cut as the mask would, by covering them in the notch's black. The pill's
        // outline cuts the content with corners of its own, larger than the pages' and reaching below
        // their top ones: there the outline cuts them (and its stroke above them stays uncovered).
        Repeater {
            model: pager.coversCorners ? (pager.isPillForm ? 2 : 4) : 0
            PathFill {
                id: cover
                required property int index
                readonly property bool isRight: index % 2 === 1
                readonly property bool isBottom: pager.isPillForm || index >= 2
                objectName: "homePageCornerCover"
                x: isRight ? frame.width - width : 0
                y: isBottom ? frame.height - height : 0
                z: 2
                width: 2 * pager.cornerRadius
                height: width
                color: "black"
                shape: ShapePaths.pillCornerShape(pager.cornerRadius)
                transform: Scale {
                    origin.x: cover.width / 2
                    origin.y: cover.height / 2
                    xScale: cover.isRight ? -1 : 1
                    yScale: cover.isBottom ? -1 : 1
                }
            }
        }

        // Only the strip below the housing shows the pages of a vertical pager.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            visible: pager.isVertical && !pager.isPillForm
            height: pager.model !== null ? pager.model.baseHeight : 0
            color: "black"
            Rectangle {
                anchors.top: parent.bottom
                width: parent.width
                height: 4
                gradient: Gradient {
                    GradientStop { position: 0; color: "black" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }

    NotchHorizontalSwipeArea {
        anchors.fill: frame
        z: -1
        isSwipeEnabled: !pager.isVertical
        onSwipedBack: {
            if (pager.model !== null)
                pager.model.swipedBack(pager.currentPage)
        }
    }
    NotchMouseWheelPagingArea {
        anchors.fill: frame
        z: -1
        cooldown: pager.model !== null ? pager.model.wheelCooldown : null
        onNextPage: pager.turnPage(true)
        onPreviousPage: pager.turnPage(false)
    }
}
