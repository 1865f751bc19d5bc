/*
 * Starts the whole program on a real X display and checks its settings window as a user meets it:
 * pages, search, switches, outlines and pictures. Tests drive it through the view model, the
 * settings stores, signals invoked by name, or real clicks and keys, then read the result back
 * from the Quick item tree, the stores, X window properties or screen pixels. The window has to be
 * opened before its items or the root view model are used, because the fixture's helpers
 * dereference both. Loading, layout and input take effect after the call that causes them, so most
 * results are polled with waitUntil instead of being read once.
 */
#include "App/AppContainer.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/Settings/SettingsSectionCatalog.h"
#include "Core/Data/RawDatabase.h"
#include "Core/Data/ReleasedSchemas.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowProperty.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

// Last: it brings Xlib and its macros.
#include "Support/ScreenPixels.h"

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

// The places whose page this build has: each must show its own page, never the
// placeholder. Every other place belongs to a feature this build does not
// include yet. (Software Update and About are routed on their own.)
const QStringList builtPlaces {
    QStringLiteral("section.general"),
    QStringLiteral("section.smart"),
    QStringLiteral("section.bluetooth"),
    QStringLiteral("section.focus"),
    QStringLiteral("section.battery"),
    QStringLiteral("section.nowPlaying"),
    QStringLiteral("section.downloads"),
    QStringLiteral("section.meetings"),
    QStringLiteral("section.hud"),
    QStringLiteral("section.homePage"),
    QStringLiteral("section.drop"),
    QStringLiteral("section.calendar"),
    QStringLiteral("subPage.fileTray"),
    QStringLiteral("subPage.homePagePages"),
    QStringLiteral("subPage.timer"),
    QStringLiteral("subPage.systemStats"),
    QStringLiteral("subPage.camera"),
    QStringLiteral("subPage.appearance"),
    QStringLiteral("subPage.notch"),
    QStringLiteral("subPage.language"),
    QStringLiteral("subPage.system"),
    QStringLiteral("subPage.permissions"),
    QStringLiteral("subPage.support"),
    QStringLiteral("subPage.activityPriorities"),
    QStringLiteral("subPage.notchDisplay"),
    QStringLiteral("subPage.notchAnimation"),
    QStringLiteral("subPage.gestures"),
};

// Google Test builds a new fixture for each test, so `launched` begins unlaunched every time and
// SetUp starts it. The accessors below fetch from `launched` on each call and keep nothing, which
// lets the same test go on using them after a relaunch; item pointers taken before one must not be
// used after it.
class SettingsWindowDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing display fails the test instead of skipping it. A fatal failure here also keeps
        // the test body from running, so the bodies can rely on a launched program.
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
        ASSERT_TRUE(launched.launch());
    }

    SettingsWindowController& controller() { return launched.delegate().settingsWindowController(); }
    // Dereferences the window's models, which openFromTheTrayMenu checks for null; use it only
    // once the window has been opened.
    SettingsRootViewModel& root() { return launched.delegate().settingsWindowModels()->root(); }
    QQuickItem* item(const char* name)
    {
        // Searches from the window's root object, so the window must exist. A page's items are
        // there only while that page is loaded, which is why callers either compare the result
        // with null or poll for it.
        return testing::findItem(controller().window()->rootObject(), QString::fromLatin1(name));
    }
    // Opens the window as the tray menu's Settings entry does, and waits until it is on screen.
    bool openFromTheTrayMenu()
    {
        launched.delegate().menuBarCommands().showSettings();
        // The order matters: the window is tested for null before its exposure is polled, and the
        // models are tested last. A true result therefore means that both item() and root() have
        // something to dereference.
        return controller().window() != nullptr && waitUntil([&] { return controller().window()->isExposed(); })
            && launched.delegate().settingsWindowModels() != nullptr;
    }

    // The page the window's loader shows for `place` ("section.hud", "subPage.notch"); null, with a
    // failure, when the page did not load.
    QQuickItem* shownPage(const QString& place)
    {
        // Navigation is the caller's job; this only confirms that the view model already stands at
        // `place`. The checks are EXPECTs because a function that returns a value cannot use
        // ASSERT.
        EXPECT_EQ(root().pageKey(), place);
        // Turns a page key into its loader's object name: "section.hud" becomes "settings.tab.hud"
        // and "subPage.notch" becomes "settings.subPage.notch". A loader renamed in QML without
        // this mapping ends in the failure below.
        const QString loaderName = QString(place)
                                       .replace(QStringLiteral("section."), QStringLiteral("settings.tab."))
                                       .replace(QStringLiteral("subPage."), QStringLiteral("settings.subPage."));
        const auto* loader = controller().window()->rootObject()->findChild<QQuickItem*>(loaderName);
        if (loader == nullptr) {
            ADD_FAILURE() << place.toStdString() << ": no page loader";
            return nullptr;
        }
        // A Loader's `item` stays null until its component is created, so this can return null
        // with the failures already recorded. Callers have to test the result before using it.
        auto* page = loader->property("item").value<QQuickItem*>();
        // Loader.Ready
        EXPECT_EQ(loader->property("status").toInt(), 1) << place.toStdString() << " did not load";
        EXPECT_NE(page, nullptr) << place.toStdString() << " did not load";
        return page;
    }
    void expectOwnPage(const QString& place)
    {
        QQuickItem* page = shownPage(place);
        // A place outside builtPlaces only has to load, and may show the placeholder. When a
        // feature gains its page, its key must be added to that list, or a fallback to the
        // placeholder would pass unnoticed here.
        if (page != nullptr && builtPlaces.contains(place)) {
            EXPECT_NE(page->objectName(), QStringLiteral("settings.placeholder.root"))
                << place.toStdString() << " shows the placeholder";
        }
    }
    // The outline colour of the preview on the card of `option` in `picker`, as #AARRGGBB.
    QString previewOutline(const char* picker, const char* option)
    {
        QQuickItem* card = testing::findItem(item(picker), QStringLiteral("card:") + QLatin1String(option));
        QQuickItem* preview = card != nullptr ? testing::findItem(card, QStringLiteral("preview")) : nullptr;
        // A missing card or preview gives an empty string, which matches neither a colour nor the
        // "#00" prefix, so a caller that polls keeps waiting instead of passing by accident.
        if (preview == nullptr) {
            return QString();
        }
        QObject* border = preview->property("border").value<QObject*>();
        // HexArgb puts the alpha first, so a fully transparent outline begins with "#00" whatever
        // its colour is. The outline test relies on that prefix.
        return border->property("color").value<QColor>().name(QColor::HexArgb);
    }
    // Fails where the window shows a localisation key instead of its text, popups included.
    void expectNoLocalisationKey(const QString& place)
    {
        // Starts at the window's content item instead of the root object, because Qt Quick puts
        // open popups in an overlay beside the root, where a search from the root would miss them.
        const QStringList keys = testing::shownLocalisationKeys(controller().window()->contentItem());
        EXPECT_TRUE(keys.isEmpty()) << place.toStdString() << " shows "
                                    << keys.join(QStringLiteral(", ")).toStdString();
    }
    // Fails where the window, at its default size, shows a text cut once it is laid out.
    void expectNothingCut(const QString& place)
    {
        QStringList cut;
        // Texts may be cut for a moment while the page is being laid out, so only a cut that lasts
        // the full 3000 ms fails. `cut` is refilled on each poll, and the message therefore names
        // the texts of the last look.
        EXPECT_TRUE(waitUntil(
            [&] {
                cut = testing::shownCutTexts(controller().window()->contentItem());
                return cut.isEmpty();
            },
            3000))
            << place.toStdString() << " cuts " << cut.join(QStringLiteral(" | ")).toStdString();
    }
    QList<QObject*> openPopups()
    {
        QList<QObject*> open;
        // A popup is a QObject and not a QQuickItem, so the item search cannot find it and the
        // object tree is walked instead. `opened` is true only once the popup is fully open, so
        // one still in its enter transition is not listed.
        for (QObject* child : controller().window()->rootObject()->findChildren<QObject*>()) {
            if (child->inherits("QQuickPopup") && child->property("opened").toBool()) {
                open << child;
            }
        }
        return open;
    }
    ApplicationSettingsStore& application()
    {
        // Belongs to the program's container and not to the window, so tests may change settings
        // through it before the window is opened.
        return launched.delegate().container().settingsViewModel().application();
    }

    testing::LaunchedNotchDelegate launched;
};

// Visits each section of the catalogue and, from it, the sub-pages that name it as their owner. At
// each stop the view model is moved first and the three checks follow, since they look at whatever
// the window shows at that moment.
TEST_F(SettingsWindowDisplayTest, EveryPlaceLoadsItsOwnPageAndShowsNoLocalisationKey)
{
    // The rows shown only for a chosen display and a glass background show too.
    application().displayLocation.set(NotchDisplayLocation::specific);
    application().notchBackgroundStyle.set(NotchBackgroundStyle::glass);
    ASSERT_TRUE(openFromTheTrayMenu());
    const auto expectOwnPageWithTexts = [&](const QString& place) {
        expectOwnPage(place);
        expectNoLocalisationKey(place);
        expectNothingCut(place);
    };
    for (const SettingsSection section : SettingsSectionCatalog::sections()) {
        root().selectSection(rawValue(section));
        expectOwnPageWithTexts(QStringLiteral("section.") + rawValue(section));
        for (const SettingsSubPage subPage : SettingsSectionCatalog::subPages()) {
            // The catalogue's sub-page list is flat, so it is gone through once per section and
            // filtered by owner. A sub-page whose owner is not among sections() would not be
            // visited.
            if (SettingsSectionCatalog::subPageDescriptor(subPage).owningSection == section) {
                root().pushSubPage(rawValue(subPage));
                expectOwnPageWithTexts(QStringLiteral("subPage.") + rawValue(subPage));
                // Goes back to the owning section, so the next sub-page is pushed from there and
                // not from its sibling.
                root().navigateBack();
            }
        }
    }

    // The Support page's form, confirmation and preview, each opened by its row's button.
    root().selectSection(QStringLiteral("general"));
    root().pushSubPage(QStringLiteral("support"));
    for (const char* row :
        {"settings.support.feedback.reportBug", "settings.support.data.all", "settings.support.diagnostics.preview"}) {
        QQuickItem* button = item(row);
        ASSERT_NE(button, nullptr) << row;
        // Invokes the row's signal by name instead of clicking, so the row does not have to be
        // scrolled into view first.
        QMetaObject::invokeMethod(button, "triggered");
        ASSERT_TRUE(waitUntil([&] { return !openPopups().isEmpty(); })) << row << " opened nothing";
        expectNoLocalisationKey(QString::fromLatin1(row));
        for (QObject* popup : openPopups()) {
            QMetaObject::invokeMethod(popup, "close");
        }
        // The popup must be gone before the next row is tried: one left open would satisfy that
        // row's wait for a popup even if its button did nothing.
        ASSERT_TRUE(waitUntil([&] { return openPopups().isEmpty(); }));
    }
}

// Chooses each display option with a real click and checks the page's texts after each, since the
// choice can change which rows show. `specific` comes both first and last, so the page is also
// checked on coming back to it from `main`.
TEST_F(SettingsWindowDisplayTest, EachDisplayChoiceClickedShowsThePagesTextsWhole)
{
    controller().showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("notchDisplay")));
    ASSERT_TRUE(waitUntil([&] { return controller().window()->isExposed(); }));
    QQuickItem* picker = nullptr;
    // An exposed window does not mean a loaded page, so the picker is looked up again on each poll
    // until it exists. The assignment inside the condition keeps the pointer for the loop below.
    ASSERT_TRUE(waitUntil([&] { return (picker = item("settings.general.displayLocation")) != nullptr; }));
    const auto window = static_cast<quint64>(controller().window()->winId());
    for (const NotchDisplayLocation location : {NotchDisplayLocation::specific, NotchDisplayLocation::builtIn,
             NotchDisplayLocation::pointer, NotchDisplayLocation::main, NotchDisplayLocation::specific}) {
        const QString option = rawValue(location);
        QQuickItem* card = testing::findItem(picker, QStringLiteral("card:") + option);
        ASSERT_NE(card, nullptr) << option.toStdString();
        // The click point is worked out once from the card's position, so a card still moving
        // could be somewhere else when the click lands.
        ASSERT_TRUE(testing::waitUntilAtRest(card));
        // Aims at the card's horizontal middle, 20 units below its top edge, and maps the point to
        // global coordinates because the click is made on the screen and not inside the item.
        ASSERT_TRUE(testing::TestDisplay::clickOn(window, card->mapToGlobal(QPointF(card->width() / 2, 20)).toPoint()));
        ASSERT_TRUE(waitUntil([&] { return application().displayLocation.value() == location; }))
            << option.toStdString();
        expectNothingCut(QStringLiteral("the display page with ") + option);
    }
}

TEST_F(SettingsWindowDisplayTest, TheHudBatteryAndBluetoothPagesFollowTheNotchOutlineSettings)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    // Both settings are put into a known state first, because each check below depends on the
    // pair: the notch's outline on, the default activity outline off.
    application().isShowNotchStrokeEnabled.set(true);
    application().isDefaultActivityStrokeEnabled.set(false);

    root().selectSection(QStringLiteral("battery"));
    ASSERT_NE(shownPage(QStringLiteral("section.battery")), nullptr);
    // Red at 30 % for the low-battery previews; none without the notch's outline.
    EXPECT_EQ(previewOutline("settings.battery.lowBatteryStyle", "compact"),
        QColor::fromRgbF(1, 0.231f, 0.188f, 0.3f).name(QColor::HexArgb));
    application().isShowNotchStrokeEnabled.set(false);
    EXPECT_TRUE(waitUntil([&] {
        return previewOutline("settings.battery.lowBatteryStyle", "compact").startsWith(QStringLiteral("#00"));
    }));
    // The notch's outline goes back on so that the Bluetooth and HUD checks see only the effect of
    // the default activity outline.
    application().isShowNotchStrokeEnabled.set(true);

    root().selectSection(QStringLiteral("bluetooth"));
    ASSERT_NE(shownPage(QStringLiteral("section.bluetooth")), nullptr);
    QQuickItem* batteryOutline = item("settings.activities.temporary.bluetooth.batteryStroke");
    ASSERT_NE(batteryOutline, nullptr);
    // The page's own outline switch can be used only while the default activity outline is off.
    // Turning the default on must disable it on the page already showing, without a reload.
    EXPECT_TRUE(batteryOutline->isEnabled());
    application().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_TRUE(waitUntil([&] { return !batteryOutline->isEnabled(); }));
    // Read once, right after the wait, so the dimming to half opacity has to come together with
    // the disabling and not fade in later.
    EXPECT_DOUBLE_EQ(batteryOutline->opacity(), 0.5);

    root().selectSection(QStringLiteral("hud"));
    ASSERT_NE(shownPage(QStringLiteral("section.hud")), nullptr);
    QQuickItem* colouredOutline = item("settings.general.hud.coloredStroke");
    ASSERT_NE(colouredOutline, nullptr);
    // The HUD page is opened while the default outline is still on, so here the rule is checked
    // the other way round: the switch starts disabled and is enabled when the default is turned
    // off.
    EXPECT_FALSE(colouredOutline->isEnabled());
    application().isDefaultActivityStrokeEnabled.set(false);
    EXPECT_TRUE(waitUntil([&] { return colouredOutline->isEnabled(); }));
}

TEST_F(SettingsWindowDisplayTest, TheBatteryStyleCardsShowTheirPictureBehindThePreviews)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    root().selectSection(QStringLiteral("battery"));
    ASSERT_NE(shownPage(QStringLiteral("section.battery")), nullptr);
    for (const char* picker : {"settings.battery.lowBatteryStyle", "settings.battery.fullBatteryStyle"}) {
        for (const char* option : {"standard", "compact"}) {
            QQuickItem* card = testing::findItem(item(picker), QStringLiteral("card:") + QLatin1String(option));
            ASSERT_NE(card, nullptr) << picker << " " << option;
            QQuickItem* picture = testing::findItem(card, QStringLiteral("cardPicture"));
            ASSERT_NE(picture, nullptr) << picker << " " << option;
            EXPECT_TRUE(picture->property("source").toString().endsWith(QStringLiteral("/backgroundLight.svg")));
            // The source can be read at once, but `isShown` is polled because the picture may be
            // drawn later than the card is made.
            EXPECT_TRUE(waitUntil([&] { return picture->property("isShown").toBool(); })) << picker << " " << option;
            // The card's first child item is the measure of its face. An item inserted before it
            // in the card's QML would change what the picture is compared with.
            EXPECT_EQ(picture->size(), card->childItems().first()->size()) << "the picture does not fill the card";
        }
    }
}

TEST_F(SettingsWindowDisplayTest, TheConnectionAndAppearanceStyleCardsAndTheHomePagePreviewShowTheirPictures)
{
    // One row per picker. `subPage` is null when the picker lies on the section's own page;
    // otherwise it is pushed after the section is selected, as with "general" and then
    // "appearance".
    struct PickerPage {
        const char* section;
        const char* subPage;
        const char* picker;
        QStringList options;
    };
    const PickerPage pages[] {
        {"wifi", nullptr, "settings.activities.live.hotspot.style",
            {QStringLiteral("minimal"), QStringLiteral("detailed"), QStringLiteral("battery")}},
        {"vpn", nullptr, "settings.activities.temporary.vpn.style",
            {QStringLiteral("compact"), QStringLiteral("detailed")}},
        {"general", "appearance", "settings.general.appearanceMode",
            {QStringLiteral("system"), QStringLiteral("light"), QStringLiteral("dark")}},
    };
    // Waits until the picture is drawn, then checks that it fills `frame`.
    const auto expectPicture = [&](QQuickItem* picture, QQuickItem* frame, const char* file, const std::string& where) {
        // A fatal failure inside a lambda leaves only the lambda, so a missing picture is reported
        // and the loop goes on with the next card. `frame` is not checked and must not be null.
        ASSERT_NE(picture, nullptr) << where;
        EXPECT_TRUE(picture->property("source").toString().endsWith(QLatin1String(file))) << where;
        EXPECT_TRUE(waitUntil([&] { return picture->property("isShown").toBool(); })) << where << " shows no picture";
        EXPECT_EQ(picture->size(), frame->size()) << where << ": the picture does not fill its frame";
    };
    ASSERT_TRUE(openFromTheTrayMenu());
    for (const PickerPage& page : pages) {
        root().selectSection(QLatin1String(page.section));
        if (page.subPage != nullptr) {
            root().pushSubPage(QLatin1String(page.subPage));
        }
        for (const QString& option : page.options) {
            const std::string where = std::string(page.picker) + " " + option.toStdString();
            QQuickItem* card = testing::findItem(item(page.picker), QStringLiteral("card:") + option);
            ASSERT_NE(card, nullptr) << where;
            expectPicture(testing::findItem(card, QStringLiteral("cardPicture")), card->childItems().first(),
                "/backgroundLight.svg", where);
        }
    }

    root().selectSection(QStringLiteral("homePage"));
    QQuickItem* preview = item("homePagePreview");
    ASSERT_NE(preview, nullptr);
    // Here the preview itself is the frame, unlike the cards, where the first child is, and the
    // expected picture is the dark one.
    expectPicture(testing::findItem(preview, QStringLiteral("homePagePreviewPicture")), preview, "/backgroundDark.svg",
        "the home page preview");
}

TEST_F(SettingsWindowDisplayTest, TheTrayMenuOpensTheWindowWhereTypingSearches)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    EXPECT_EQ(controller().window()->title(), QStringLiteral("Larkspire Settings"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("General"));

    QQuickItem* search = item("settings.search");
    ASSERT_NE(search, nullptr);
    // The point lies 20 units in from the field's left edge at half its height. It is mapped from
    // the item to the scene and then to the screen, where the click is made.
    const QPoint field
        = controller().window()->mapToGlobal(search->mapToScene(QPointF(20, search->height() / 2)).toPoint());
    ASSERT_TRUE(testing::TestDisplay::clickOn(controller().window()->winId(), field));
    // xdotool sends its keys to whatever has the focus, so typing before the field has it would
    // put the words somewhere else.
    ASSERT_TRUE(waitUntil([&] { return search->hasActiveFocus(); })) << "the click did not focus the search";
    // What each word shows: a section, or a sub-page whose title the word is in; a word on no page's
    // title, subtitle or keywords finds nothing.
    const struct {
        const char* typed;
        const char* title;
        const char* subPage;
    } searches[] {
        {"charging", "Battery", ""},
        {"converter", "File Converter", "fileConverter"},
        {"timer", "Timer", "timer"},
        {"remind", "Search", ""},
    };
    for (const auto& searched : searches) {
        // Selects the word typed before, so that the next one replaces it. Without this,
        // "converter" would be added to "charging" and the search text would read
        // "chargingconverter".
        ASSERT_TRUE(
            testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(testing::TestDisplay::run(
            QStringLiteral("xdotool"), {QStringLiteral("type"), QString::fromLatin1(searched.typed)}));
        EXPECT_TRUE(waitUntil([&] { return root().searchText() == QLatin1String(searched.typed); }))
            << root().searchText().toStdString();
        // Only the search text is waited for. The title, sub-page and result flag are read
        // straight afterwards, so the view model has to update them together with the text.
        EXPECT_EQ(root().currentTitle(), QLatin1String(searched.title)) << searched.typed;
        EXPECT_EQ(root().shownSubPage(), QLatin1String(searched.subPage)) << searched.typed;
        // The string_view makes this a comparison of characters; comparing the two char pointers
        // would compare addresses.
        EXPECT_EQ(root().hasResults(), std::string_view(searched.typed) != "remind") << searched.typed;
    }
    // The search chose what was shown: none of it is the section remembered.
    EXPECT_EQ(launched.defaults().storedValue(QStringLiteral("settings.root.selection")), QVariant());
}

// A task bar shows the window under the program's desktop entry ("larkspire.desktop") and icon.
TEST_F(SettingsWindowDisplayTest, TheWindowNamesTheProgramsDesktopEntryAndCarriesItsIcon)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    xcb_connection_t* connection = X11Connection::qtConnection();
    const auto window = static_cast<xcb_window_t>(controller().window()->winId());
    const auto windowClass = X11WindowProperty::read(connection, window, XCB_ATOM_WM_CLASS, 64);
    ASSERT_TRUE(windowClass);
    // WM_CLASS holds two strings, each ended by a null byte: 10 bytes for "larkspire" and 10 for
    // "Larkspire". The length of 20 is given because QByteArray would otherwise stop at the first
    // null.
    EXPECT_EQ(windowClass->bytes, QByteArray("larkspire\0Larkspire\0", 20));
    const auto icon = X11WindowProperty::read(connection, window, X11Connection::atom("_NET_WM_ICON"), 1 << 20);
    ASSERT_TRUE(icon) << "the window has no icon";
    ASSERT_EQ(icon->format, 32);
    // Sizes one after another, each its width, height and pixels (ARGB); none blank.
    int sizes = 0;
    // `at` stands at the start of one size's entry, and the condition makes sure that both its
    // width and height can be read. A 16 × 16 entry takes 2 + 256 = 258 items, so the next one
    // would begin at 258.
    for (size_t at = 0; at + 2 <= icon->items.size();) {
        // Widened before multiplying, so that a large width and height cannot wrap around in 32
        // bits and slip past the bounds check.
        const size_t pixels = size_t(icon->items[at]) * icon->items[at + 1];
        ASSERT_GT(pixels, 0U);
        // Must come before the iterators are made: an entry claiming more pixels than the property
        // holds would send the count past the end.
        ASSERT_LE(at + 2 + pixels, icon->items.size());
        const auto begin = icon->items.begin() + std::ptrdiff_t(at + 2);
        // The top byte of each pixel is its alpha, and above 0x80 counts as opaque. More than half
        // the pixels must pass: for 16 × 16, at least 129 of 256.
        const auto opaque
            = std::count_if(begin, begin + std::ptrdiff_t(pixels), [](uint32_t argb) { return argb >> 24 > 0x80; });
        EXPECT_GT(opaque, std::ptrdiff_t(pixels / 2)) << icon->items[at] << " px";
        at += 2 + pixels;
        ++sizes;
    }
    EXPECT_GT(sizes, 0);
}

// Where no Clock timer can be followed, the timer page's switch shows off and a click does not turn it;
// the stored choice stays for a desktop that has one.
TEST_F(SettingsWindowDisplayTest, TheClockTimerSwitchIsOffAndStillWhereNoClockTimerCanBeFollowed)
{
    MediaAndFilesSettingsStore& media = launched.delegate().container().settingsViewModel().mediaAndFiles();
    // The stored choice has to be on at the start; otherwise a switch showing off could simply be
    // repeating the setting, and the test would prove nothing.
    ASSERT_TRUE(media.isTimerLiveActivityEnabled.value());
    controller().showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("timer")));
    ASSERT_TRUE(waitUntil([&] { return controller().window()->isExposed(); }));
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* row = item("settings.activities.live.timer");
        toggle = row != nullptr ? testing::findItem(row, QStringLiteral("switch")) : nullptr;
        // A positive width shows that the switch has been laid out, which the click point worked
        // out from its size below depends on.
        return toggle != nullptr && toggle->isVisible() && toggle->width() > 0;
    }));
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->property("checked").toBool());
    const QPoint centre = controller().window()->mapToGlobal(
        toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
    ASSERT_TRUE(testing::TestDisplay::clickOn(controller().window()->winId(), centre));
    // Nothing is expected to change, so the click's arrival has to be shown separately: an
    // unchanged switch would look the same if the click had missed the window.
    ASSERT_TRUE(testing::TestDisplay::pointerEventsReached(*controller().window())) << "the click never came";
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_TRUE(media.isTimerLiveActivityEnabled.value());
}

// A switch's state reads on the screen: on, its track is filled with the kit's tint beside the knob;
// off, it is grey there. A click on the switch turns it and its look.
TEST_F(SettingsWindowDisplayTest, ASwitchShowsOnInTheTintAndOffInGreyAndAClickTurnsBoth)
{
    controller().showWindow(SettingsDeepLinkTarget::section(QStringLiteral("battery")));
    ASSERT_TRUE(waitUntil([&] { return controller().window()->isExposed(); }));
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QQuickItem* found : testing::findItems(controller().window()->contentItem(), QStringLiteral("switch"))) {
            // Takes the first switch that is shown, laid out and enabled. A disabled one would not
            // turn when clicked, and the wait after the click would fail.
            if (found->isVisible() && found->isEnabled() && found->width() > 0) {
                toggle = found;
                return true;
            }
        }
        return false;
    }));
    QQuickItem* track = testing::findItem(toggle, QStringLiteral("switchTrack"));
    ASSERT_NE(track, nullptr);
    const testing::ScreenPixels screen;
    // The track beside the knob, on the side away from it, as the screen shows it.
    const auto trackColour = [&]() -> std::optional<QRgb> {
        const bool on = toggle->property("checked").toBool();
        // When on, the knob is at the right, so the sample is taken 8 units from the left end;
        // when off, 8 from the right end. On a track 40 wide that is x = 8 or x = 32.
        const QPointF side(on ? 8 : track->width() - 8, track->height() / 2);
        return screen.at(controller().window()->mapToGlobal(track->mapToScene(side).toPoint()));
    };
    // Ranges and not exact colours, so that small differences in drawing do not matter. Tint means
    // little red, some green and strong blue; grey means channels less than 8 apart at a light
    // level, so 220, 222, 225 passes and 220, 222, 235 does not.
    const auto isTint = [](QRgb colour) { return qRed(colour) < 40 && qGreen(colour) > 100 && qBlue(colour) > 230; };
    const auto isGrey = [](QRgb colour) {
        return std::abs(qRed(colour) - qBlue(colour)) < 8 && std::abs(qRed(colour) - qGreen(colour)) < 8
            && qRed(colour) > 190 && qRed(colour) < 245;
    };
    // Two rounds cover both states whichever one the switch starts in, and the second click puts
    // the setting back as it was.
    for (int click = 0; click < 2; ++click) {
        const bool on = toggle->property("checked").toBool();
        std::optional<QRgb> shown;
        EXPECT_TRUE(waitUntil([&] {
            shown = trackColour();
            // A colour sampled while the switch is still changing fails the range test, and the
            // next poll takes a new sample. `shown` is declared outside the lambda so that the
            // message can name the last colour seen.
            return testing::waitUntilAtRest(track) && shown && (on ? isTint(*shown) : isGrey(*shown));
        })) << (on ? "on" : "off")
            << " shows " << QColor(shown.value_or(0)).name().toStdString();
        const QPoint centre = controller().window()->mapToGlobal(
            toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
        ASSERT_TRUE(testing::TestDisplay::clickOn(controller().window()->winId(), centre));
        // The next round reads `checked` at its start, so the turn has to be complete before the
        // loop goes on.
        ASSERT_TRUE(waitUntil([&] { return toggle->property("checked").toBool() != on; }));
    }
}

// The program's "became active", on which pending permission requests settle, is its window taking the focus.
TEST_F(SettingsWindowDisplayTest, TheOpenedWindowMakesTheProgramActive)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    EXPECT_TRUE(waitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
}

TEST_F(SettingsWindowDisplayTest, ADeepLinkOpensItsPlaceAndFeaturePagesComeFromTheirModules)
{
    controller().showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("fileTray")));
    ASSERT_TRUE(waitUntil([&] { return controller().window()->isExposed(); }));
    // The link names only the sub-page; the section that owns it must be selected along with it.
    EXPECT_EQ(root().selectedSection(), QStringLiteral("drop"));
    EXPECT_EQ(root().shownSubPage(), QStringLiteral("fileTray"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Tray"));

    // On screen, a link from a feature goes through the notification the window follows.
    controller().showWindow(SettingsDeepLinkTarget::section(QStringLiteral("focus")));
    // The title comes from the view model and is read at once, while the page's own item appears
    // only when its loader is done and is therefore polled.
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Focus"));
    EXPECT_TRUE(waitUntil([&] { return item("settings.focus.root") != nullptr; }))
        << "the Focus feature's own page is not shown";
}

// A local database no start can open is said on the Support page, whose notice shows whole, and the
// file is left as it was.
TEST(SettingsWindowWithoutItsDatabaseDisplayTest, TheSupportPageSaysTheLocalHistoryIsUnavailable)
{
    ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
    // Declared here and not taken from the fixture, whose SetUp would launch the program before
    // the database file could be put in place.
    testing::LaunchedNotchDelegate launched;
    const QString database = launched.file(QStringLiteral("data/Larkspire/ClipboardHistory.sqlite"));
    // SQLite creates a missing file but not a missing directory.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
    {
        // The block ends this object's life before the launch, so the test does not hold the file
        // while the program tries to open it.
        testing::RawDatabase raw(database);
        // The scripts build on one another and must run in this order on the same file. Together
        // they leave user_version at 2, the value the last check expects to find again.
        for (const char* script :
            {testing::versionOneFile, testing::versionTwoAdditions, testing::versionThreeColumnAtVersionTwo}) {
            ASSERT_EQ(raw.execute(script), SQLITE_OK);
        }
    }
    ASSERT_TRUE(launched.launch());

    SettingsWindowController& controller = launched.delegate().settingsWindowController();
    controller.showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("support")));
    ASSERT_TRUE(waitUntil([&] { return controller.window() != nullptr && controller.window()->isExposed(); }));
    QQuickItem* notice = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        notice = testing::findItem(
            controller.window()->rootObject(), QStringLiteral("settings.support.localHistoryNotice"));
        return notice != nullptr && notice->isVisible();
    })) << "the Support page shows no notice";
    QStringList texts;
    // Gathers the texts from the shown items only, so a message that is present but hidden does
    // not count.
    testing::forEachShownItem(notice, [&](QQuickItem* shown) {
        if (shown->inherits("QQuickText")) {
            texts << shown->property("text").toString();
        }
    });
    EXPECT_TRUE(texts.contains(QStringLiteral("Local history is unavailable"))) << texts.join(u'|').toStdString();
    const QStringList cut = testing::shownCutTexts(notice);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
    // Opens the file afresh. A version still at 2 shows that the failed start did not raise it.
    EXPECT_EQ(testing::RawDatabase(database).value("PRAGMA user_version;"), QStringLiteral("2"));
}

// A row's badge and switch sit on its texts' middle line, whether the page was the first one the
// window laid out or one chosen later.
TEST_F(SettingsWindowDisplayTest, TheWifiPagesSwitchRowsCentreTheirBadgesAndSwitchesOnTheirTexts)
{
    // Gives the height of an item's middle in the row's own coordinates, so that items with
    // different parents can be compared: one 20 high whose top is at 10 gives 20.
    const auto middle
        = [](QQuickItem* item, QQuickItem* row) { return item->mapToItem(row, QPointF(0, item->height() / 2)).y(); };
    const auto badgeOf = [](QQuickItem* row) -> QQuickItem* {
        for (QQuickItem* child : row->childItems()) {
            // Matches the start of the class name because the QML engine adds a generated suffix
            // to the names of types defined in QML. Only the row's direct children are looked at.
            if (QString::fromLatin1(child->metaObject()->className()).startsWith(u"SettingsIconBadge")) {
                return child;
            }
        }
        return nullptr;
    };
    const auto expectCentredRows = [&](const char* way) {
        ASSERT_NE(shownPage(QStringLiteral("section.wifi")), nullptr) << way;
        for (const char* name : {"settings.activities.temporary.wifi", "settings.activities.temporary.noInternet",
                 "settings.activities.live.hotspot"}) {
            QQuickItem* row = item(name);
            ASSERT_NE(row, nullptr) << name;
            QQuickItem* title = testing::findItem(row, QStringLiteral("rowTitle"));
            QQuickItem* toggle = testing::findItem(row, QStringLiteral("switch"));
            QQuickItem* badge = badgeOf(row);
            ASSERT_TRUE(title != nullptr && toggle != nullptr && badge != nullptr) << name;
            // The badge and switch are measured against the title's parent, the block that holds
            // the row's texts, and not against the title line alone.
            QQuickItem* texts = title->parentItem();
            const auto isCentred = [&] {
                // Each middle may be off by up to 1 unit, to allow for rounding. The last
                // condition keeps the row as high as its tallest part: with texts 36, badge 28 and
                // switch 22 high, the row must be between 35 and 37.
                return std::abs(middle(badge, row) - middle(texts, row)) <= 1
                    && std::abs(middle(toggle, row) - middle(texts, row)) <= 1
                    && std::abs(row->height() - std::max({texts->height(), badge->height(), toggle->height()})) <= 1;
            };
            EXPECT_TRUE(waitUntil(isCentred))
                << way << ", " << name << ": texts " << middle(texts, row) << " of " << row->height() << ", badge "
                << middle(badge, row) << ", switch " << middle(toggle, row);
        }
    };

    controller().showWindow(SettingsDeepLinkTarget::section(QStringLiteral("wifi")));
    ASSERT_TRUE(waitUntil([&] { return controller().window()->isExposed(); }));
    expectCentredRows("opened on the page");
    // Leaves the page and returns, so that it is now laid out in a window that is already open,
    // the second of the two ways.
    root().selectSection(QStringLiteral("battery"));
    root().selectSection(QStringLiteral("wifi"));
    expectCentredRows("chosen in the sidebar");

    // Started again, the window opens on the page it showed last.
    ASSERT_TRUE(launched.relaunch());
    ASSERT_TRUE(openFromTheTrayMenu());
    expectCentredRows("restored by a restart");
}

TEST_F(SettingsWindowDisplayTest, TheDragAndDropPageShowsTheModesZonesAndOpensTheTraysPage)
{
    controller().showWindow(SettingsDeepLinkTarget::section(QStringLiteral("drop")));
    ASSERT_TRUE(waitUntil([&] { return item("settings.drop.root") != nullptr; }));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Drag&Drop"));
    EXPECT_NE(item("dragAndDropPreviewZone_airDrop"), nullptr);
    EXPECT_NE(item("dragAndDropPreviewZone_tray"), nullptr);
    // The preview's width follows the mode: 430 while both zones show, and 280 once only the tray
    // is left.
    EXPECT_EQ(item("dragAndDropPreview")->property("notchWidth").toDouble(), 430);

    // Emits the picker's signal as an edit would. A QML signal parameter of type var is a QVariant
    // to C++, so the argument has to be passed as one for the call to match.
    QMetaObject::invokeMethod(
        item("settings.activities.live.drop.mode"), "edited", Q_ARG(QVariant, QStringLiteral("tray")));
    EXPECT_EQ(launched.delegate().container().settingsViewModel().mediaAndFiles().dragAndDropActivityMode.value(),
        DragAndDropActivityMode::tray);
    // The store changes at once, but the zone's item goes away only when the page has followed, so
    // its absence is polled.
    EXPECT_TRUE(waitUntil([&] { return item("dragAndDropPreviewZone_airDrop") == nullptr; }));
    EXPECT_EQ(item("dragAndDropPreview")->property("notchWidth").toDouble(), 280);

    QMetaObject::invokeMethod(item("settings.dragAndDrop.tray"), "opened", Q_ARG(QVariant, QStringLiteral("fileTray")));
    EXPECT_TRUE(waitUntil([&] { return item("settings.fileTray.root") != nullptr; }));
    EXPECT_EQ(root().shownSubPage(), QStringLiteral("fileTray"));
    EXPECT_NE(item("fileTrayPreviewTile_Report.pdf"), nullptr);
}

TEST_F(SettingsWindowDisplayTest, ARestartOpensTheLastSectionChosen)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    // Selecting a section directly is remembered, unlike reaching one by a search. Lock Screen is
    // not in builtPlaces, so being remembered does not depend on a section having its own page.
    root().selectSection(QStringLiteral("lockScreen"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Lock Screen"));

    ASSERT_TRUE(launched.relaunch());
    ASSERT_TRUE(openFromTheTrayMenu());
    EXPECT_EQ(root().selectedSection(), QStringLiteral("lockScreen"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Lock Screen"));
    // Only the section is restored and not the way that led to it, so the window starts with
    // nothing to go back to.
    EXPECT_FALSE(root().canNavigateBack());
}

} // namespace
} // namespace larkspire
