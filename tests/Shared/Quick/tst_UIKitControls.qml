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
