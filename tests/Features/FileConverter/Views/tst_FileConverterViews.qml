import QtQuick
import QtTest
import Larkspire.UIKit
import LarkspireTest

TestCase {
    id: testCase
    name: "FileConverterViews"
    when: windowShown
    visible: true
    width: 700
    height: 900

    Component {
        id: loaderComponent
        Loader {
            property bool isDynamicIsland: false
            NotchEnvironment.isDynamicIsland: isDynamicIsland
        }
    }

    function init() {
        FileConverterViewsFixture.restart()
    }
    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        // Every child, pop-ups among them, and a control's content.
        const children = (item.contentItem && item.contentItem !== item ? [item.contentItem] : [])
            .concat(item.data !== undefined ? Array.from(item.data) : [])
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name)
            if (found)
                return found
        }
        return null
    }
    // The view of `url` made with `properties`, as the notch or the settings window makes it.
    function show(url, properties, width, height) {
        const loader = createTemporaryObject(loaderComponent, testCase, { width: width, height: height })
        loader.setSource(url, properties)
        verify(loader.item, "the view loads")
        waitForRendering(loader.item)
        return loader.item
    }

    function test_theFormatMenuOffersTheItemsFormatsAndAPressChoosesOne() {
        FileConverterViewsFixture.choose("photo.png")
        const view = show(FileConverterViewsFixture.expandedView, { model: FileConverterViewsFixture.panel }, 340, 183)
        const card = findChild(view, "menuFormatRow")
        mouseClick(card)
        const menu = findChild(card, "formatMenu")
        tryVerify(() => menu.opened)
        compare(menu.count, FileConverterViewsFixture.converter.availableFormats.length)
        // The notch draws only inside the panel's outline: the menu, dark as the panel, keeps clear of its
        // rounded corners (radius 38) sideways, within the panel's height, and scrolls to the formats below.
        const drawn = menu.background.mapToItem(view, 0, 0, menu.background.width, menu.background.height)
        verify(drawn.x >= 38 && drawn.x + drawn.width <= view.width - 38 + 1, "the menu stays clear of the corners")
        verify(drawn.y >= 0 && drawn.y + drawn.height <= view.height + 1, "the menu stays inside the panel")
        verify(menu.background.color.hslLightness < 0.3, "a dark menu, as the panel")
        const index = FileConverterViewsFixture.converter.availableFormats.findIndex(entry => entry.format === "bmp")
        menu.contentItem.positionViewAtIndex(index, ListView.Contain)
        const bmp = menu.itemAt(index)
        compare(bmp.text, "BMP")
        mouseClick(bmp)
        compare(FileConverterViewsFixture.converter.selectedFormat, "bmp")
        compare(findChild(view, "selectedFormatTitle").text, "BMP")

        const main = findChild(view, "mainButton")
        mouseClick(main)
        verify(FileConverterViewsFixture.waitForResult())
        verify(FileConverterViewsFixture.exists("photo-converted.bmp"))
        tryCompare(main, "text", "Show in File Manager")
    }

    function test_theCompactViewKeepsItsLayoutInThePill() {
        FileConverterViewsFixture.choose("photo.png")
        const view = show(FileConverterViewsFixture.activityView, { model: FileConverterViewsFixture.converter }, 255, 38)
        const status = findChild(view, "fileConverterStatusSymbol")
        const document = findChild(view, "fileConverterDocument")
        compare(document.pointSize, 18)
        verify(Qt.colorEqual(status.color, "#007AFF"))
        view.parent.isDynamicIsland = true
        compare(document.pointSize, 14)
        compare(status.pointSize, 16)
        verify(status.x + status.width <= view.width)
    }

    function test_theHomePageTileIsDashedAndDisabledWhileConverting() {
        const view = show(FileConverterViewsFixture.homePageView, { model: FileConverterViewsFixture.panel }, 340, 150)
        const tile = findChild(view, "emptyStateDropRow")
        compare(tile.height, 110)
        compare(tile.y + tile.height, view.height - 1)
        FileConverterViewsFixture.choose("photo.png")
        FileConverterViewsFixture.panel.convert()
        verify(!tile.enabled)
        verify(FileConverterViewsFixture.waitForResult())
        verify(tile.enabled)
    }

    function test_theSettingsPageSliderAndSuffixWriteAsTheyChange() {
        const page = show(FileConverterViewsFixture.settingsView, { mediaSettings: FileConverterViewsFixture.mediaSettings }, 640, 900)
        const settings = FileConverterViewsFixture.mediaSettings
        verify(page)
        const slider = findChild(page, "settings.activities.live.drop.fileConverter.imageQuality")
        compare(slider.value, 92)
        slider.edited(10)
        compare(settings.fileConverterImageQuality, 0.1)

        const field = findChild(page, "suffixField")
        compare(field.text, "-converted")
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        compare(settings.fileConverterFilenameSuffix, "")
        compare(field.placeholderText, "-converted")
        keyClick(Qt.Key_X)
        compare(settings.fileConverterFilenameSuffix, "x")
    }
}
