import QtQuick
import QtTest
import Larkspire.UIKit

TestCase {
    name: "UIKitControls"
    when: windowShown
    visible: true
    width: 500
    height: 300

    Component {
        id: pickerComponent
        CustomPicker {
            width: 400
            options: ["snappy", "balanced", "slow"]
            selection: "balanced"
            symbolName: function (option) { return "hare" }
        }
    }
    Component {
        id: facedPickerComponent
        CustomPicker {
            width: 400
            options: ["standard", "compact"]
            selection: "standard"
            itemHeight: 60
            isDarkScheme: false
            accentColor: "#0000ff"
            cardFace: Component {
                Item {
                    property var option
                    property bool isSelected
                    anchors.fill: parent
                }
            }
        }
    }
    Component {
        id: finePrintComponent
        PanelFinePrint {
            width: 300; height: 200
            text: "Numbers are estimates."
            Rectangle { objectName: "panelContent"; width: 10; height: 10 }
        }
    }
    Component { id: iconButtonComponent; PanelIconButton { systemName: "xmark"; size: 22 } }
    Component { id: textFieldComponent; PanelTextField { width: 262 } }
    Component { id: envComponent
        Item {
            property alias inner: innerItem
            property alias loader: loader
            NotchEnvironment.notchScale: 1.5
            NotchEnvironment.isDynamicIsland: true
            Item { Item { id: innerItem } }
            Loader { id: loader; active: false; sourceComponent: Item { } }
        }
    }
    Component { id: looseComponent; Item { } }

    function findChild(item, name) {
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found) return found
        }
        return null
    }

    function test_clickingACardSelectsItsOption() {
        const picker = createTemporaryObject(pickerComponent, this)
        waitForRendering(picker)
        const card = findChild(picker, "card:slow")
        verify(card)
        mouseClick(card, card.width / 2, 10)
        compare(picker.selection, "slow")
        verify(card.isSelected)
        verify(!findChild(picker, "card:balanced").isSelected)
    }

    function test_selectionOutsideTheOptionsHighlightsNothing() {
        const picker = createTemporaryObject(pickerComponent, this, { selection: "relaxed", headerTitle: "Speed" })
        for (const option of picker.options) {
            verify(!findChild(picker, "card:" + option).isSelected)
        }
        compare(findChild(picker, "headerSelection").text, "relaxed")
    }

    function test_descriptionWithoutTitleShowsNoHeader() {
        const picker = createTemporaryObject(pickerComponent, this, { headerDescription: "How fast" })
        verify(!findChild(picker, "headerSelection").parent.visible)
    }

    function test_emptyOptionsShowNoCards() {
        const picker = createTemporaryObject(pickerComponent, this, { options: [], headerTitle: "Speed" })
        verify(!findChild(picker, "card:snappy"))
        compare(findChild(picker, "headerSelection").text, "balanced")
    }

    function test_aCardsFaceIsInsetFromItsSides() {
        const picker = createTemporaryObject(facedPickerComponent, this)
        waitForRendering(picker)
        const card = findChild(picker, "card:compact")
        const face = findChild(card, "cardFace")
        const tile = face.parent
        verify(tile.width > 100)
        compare(face.x, 12)
        compare(face.width, tile.width - 24)
        compare(face.height, 60)
        verify(face.children.length === 1 && face.children[0].width === face.width, "the face fills its frame")
    }

    // The new card's border and caption, and the old card's, reach their
    // looks through a short animation, not at once.
    function test_selectingACardAnimatesBordersAndCaptions() {
        const picker = createTemporaryObject(facedPickerComponent, this)
        waitForRendering(picker)
        const chosen = findChild(picker, "card:compact")
        const former = findChild(picker, "card:standard")
        const border = findChild(chosen, "cardBorder")
        const caption = findChild(chosen, "cardCaption")
        const formerBorder = findChild(former, "cardBorder")
        const restingCaption = caption.color
        compare(border.border.width, 1)
        compare(formerBorder.border.width, 2)
        mouseClick(chosen, chosen.width / 2, 10)
        verify(chosen.isSelected)
        compare(border.border.width, 1, "the border changed at once")
        compare(formerBorder.border.width, 2, "the former border changed at once")
        verify(Qt.colorEqual(caption.color, restingCaption), "the caption changed at once")
        tryCompare(border.border, "width", 2, 1000)
        tryCompare(formerBorder.border, "width", 1, 1000)
        tryVerify(() => Qt.colorEqual(caption.color, "#0000ff"), 1000)
        tryVerify(() => Qt.colorEqual(border.border.color, Qt.rgba(0, 0, 1, 0.9)), 1000)
    }

    // How much more red than green a pixel is: 1 for the red picture, 0 for the white window.
    function redness(image, x, y) {
        const p = image.pixel(x, y)
        return p.r - p.g
    }

    function test_theCardPictureIsCutToTheCardCorners_data() {
        return [
            { tag: "light picture in light mode", dark: false, light: "Documents/red.svg", darkPicture: "", shown: true },
            { tag: "dark picture in dark mode", dark: true, light: "", darkPicture: "Documents/red.svg", shown: true },
            { tag: "dark picture only, light mode", dark: false, light: "", darkPicture: "Documents/red.svg", shown: false },
            { tag: "light picture only, dark mode", dark: true, light: "Documents/red.svg", darkPicture: "", shown: false }
        ]
    }
    function test_theCardPictureIsCutToTheCardCorners(data) {
        const picker = createTemporaryObject(facedPickerComponent, this, {
            isDarkScheme: data.dark,
            lightBackgroundImage: data.light.length > 0 ? Qt.resolvedUrl(data.light) : "",
            darkBackgroundImage: data.darkPicture.length > 0 ? Qt.resolvedUrl(data.darkPicture) : ""
        })
        const card = findChild(picker, "card:compact")
        const picture = findChild(card, "cardPicture")
        if (data.shown) {
            tryVerify(() => picture.isShown)
        }
        // The picture's pixel at (x, y), read from the whole picker.
        const at = (x, y) => {
            const origin = picture.mapToItem(picker, 0, 0)
            return grabImage(picker).pixel(Math.floor(origin.x + x), Math.floor(origin.y + y))
        }
        const isRed = (p) => p.r - p.g > 0.9
        const middle = () => at(picture.width / 2, picture.height / 2)
        if (!data.shown) {
            waitForRendering(picker)
            verify(!isRed(middle()), "a picture shows: " + middle())
            return
        }
        tryVerify(() => isRed(middle()), 2000, "the picture does not show")
        for (const corner of [[1, 1], [picture.width - 2, 1], [1, picture.height - 2],
                              [picture.width - 2, picture.height - 2]]) {
            const p = at(corner[0], corner[1])
            verify(p.r > 0.9 && p.g > 0.9 && p.b > 0.9, "the corner at " + corner + " shows the window behind: " + p)
        }
        verify(isRed(at(picture.width / 2, 2)), "the picture is cut short at the top")
        verify(isRed(at(2, picture.height / 2)), "the picture is cut short at the left")
    }

    function test_finePrintHidesThePanelUntilClosed() {
        const finePrint = createTemporaryObject(finePrintComponent, this, { isPresented: true })
        const content = findChild(finePrint, "panelContent")
        compare(content.parent.opacity, 0)
        verify(!content.parent.enabled)
        const close = findChild(finePrint, "finePrintClose")
        mouseClick(close)
        verify(!finePrint.isPresented)
        compare(content.parent.opacity, 1)
        verify(content.parent.enabled)
    }

    function test_aLongPlaceholderIsShownWholeUntilTheFieldHoldsText() {
        // The revenue and traffic pages' key field, in their 300-point row beside the button.
        const field = createTemporaryObject(textFieldComponent, this,
            { placeholderText: "Read-only API key \u00B7 kept in your keyring" })
        const placeholder = findChild(field, "panelTextFieldPlaceholder")
        verify(placeholder.visible)
        verify(!placeholder.truncated, "the placeholder is cut")
        verify(placeholder.contentWidth <= placeholder.width)
        const brief = createTemporaryObject(textFieldComponent, this, { placeholderText: "Umami host" })
        compare(findChild(brief, "panelTextFieldPlaceholder").fontInfo.pixelSize, 13)
        field.text = "key"
        verify(!placeholder.visible)
    }

    function test_iconButtonSymbolScalesWithItsSize() {
        const button = createTemporaryObject(iconButtonComponent, this)
        compare(button.contentItem.pointSize, 22 * 0.46)
        compare(button.width, 22)
    }

    function test_environmentIsInheritedAndDefaultsOutside() {
        const loose = createTemporaryObject(looseComponent, this)
        compare(loose.NotchEnvironment.notchScale, 1)
        compare(loose.NotchEnvironment.isDynamicIsland, false)
        const root = createTemporaryObject(envComponent, this)
        compare(root.inner.NotchEnvironment.notchScale, 1.5)
        compare(root.inner.NotchEnvironment.isDynamicIsland, true)
        root.NotchEnvironment.notchScale = 2
        compare(root.inner.NotchEnvironment.notchScale, 2)
        root.loader.active = true
        compare(root.loader.item.NotchEnvironment.isDynamicIsland, true)
    }
}
