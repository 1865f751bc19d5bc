/*
 * Runs the home pages inside the program's real composition root, with in-memory defaults and only
 * two feature modules. A test changes a setting, calls the handler or sends the notch a state
 * change, lets the notch's queue run out, and then reads what the notch shows. Changes are queued
 * and animated, so a check made without settling or waiting may still see the old content.
 * Customise mode has a model of its own that exists only while the mode is open, and its edits
 * reach the store only when it is finished with done.
 */
#include "Features/DeveloperTools/DeveloperToolsFeatureModule.h"
#include "Features/HomePage/HomeCustomizeModel.h"
#include "Features/HomePage/HomeCustomizeNotchContent.h"
#include "Features/HomePage/HomePageFeatureModule.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Features/HomePage/HomePagePageIndicator.h"
#include "Features/HomePage/HomePagePager.h"
#include "Features/HomePage/NotchHomePageEventsHandler.h"

#include "App/AppContainer.h"
#include "App/NotchPointerInteraction.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Notch/TestNotchContent.h"
#include "Shared/Gestures/NotchSwipeGesturePolicy.h"
#include "Shared/NotchSurface/NotchContextMenu.h"
#include "Support/InMemoryUserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using enum HomePages;

// The home module has to stay first, since the fixture takes it from the front of the list. The
// developer tools are there to supply the view of one page; the other pages' features are left
// out.
FeatureModuleList homeModules()
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<HomePageFeatureModule>());
    modules.push_back(std::make_unique<DeveloperToolsFeatureModule>());
    return modules;
}

// The program's composition root with the home pages and the developer tools.
class HomePageFeatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The coordinator is fetched for the effect of the call alone. Settling afterwards lets
        // the changes made at the start run out before a test looks at the notch.
        container.notchEventCoordinator();
        settle();
    }
    HomePageFeatureModule& home()
    {
        // A cast to a reference throws std::bad_cast if the first module is another type, so a
        // reordered list fails at once.
        return dynamic_cast<HomePageFeatureModule&>(*container.features().modules().front());
    }
    HomePageSettingsStore& store() { return container.settingsViewModel().homePage(); }
    NotchViewModel& notch() { return container.notchViewModel(); }
    const HomePageNotchContent* homeContent()
    {
        // Null both when the notch has no live content and when the live content is something
        // else, such as the customise view.
        return dynamic_cast<const HomePageNotchContent*>(notch().notchModel().liveActivityContent.get());
    }
    // The home pages' page in the notch; none while they are not there.
    std::optional<HomePages> shownPage()
    {
        const HomePageNotchContent* content = homeContent();
        return content != nullptr ? std::optional(content->page()) : std::nullopt;
    }
    std::optional<QString> liveActivityID()
    {
        const NotchContentPointer& content = notch().notchModel().liveActivityContent;
        return content ? std::optional(content->id()) : std::nullopt;
    }
    // Lets what the change posted run, and the notch's queue of changes run out.
    void settle()
    {
        // Posted changes have to run first: until they do, the queue may be idle simply because
        // nothing has reached it, and the wait would end too early. This does not wait for work
        // scheduled for later, so tests with a delay wait for its outcome themselves.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notch().engine().isProcessingQueue(); }, 5000));
    }
    void chooseFromNotchMenu(const char* key)
    {
        // A new menu is built for each choice, so its items reflect the settings and the notch at
        // that moment. Only the first item with the key is run; a missing key fails the test
        // instead of passing silently.
        NotchContextMenu menu(container.settingsViewModel(), container.notifications(), {});
        for (const NotchContextMenuItem& item : menu.items()) {
            if (item.key == QLatin1String(key)) {
                item.action();
                return;
            }
        }
        ADD_FAILURE() << "the notch menu has no " << key;
    }
    void startCustomizing()
    {
        chooseFromNotchMenu("menuBar.customizeHome");
        // A failed ASSERT leaves only this helper, not the test that called it. The caller would
        // go on and use a customisation that may not exist.
        ASSERT_TRUE(QTest::qWaitFor([&] { return notch().notchModel().isLiveActivityExpanded; }, 2000));
        ASSERT_EQ(liveActivityID(), HomeCustomizeNotchContent::contentID);
    }
    // Usable only while customise mode is open: the handler's pointer is null once the mode has
    // ended, and it is dereferenced here without a check.
    HomeCustomizeModel& customization() { return *home().handler()->customization(); }

    // Declared before the container, which is built on these defaults and so has to be destroyed
    // first.
    testing::InMemoryUserDefaults defaults;
    AppContainer container {defaults, true, std::nullopt, homeModules()};
};

TEST_F(HomePageFeatureTest, TheHomePagesAreInstalledFromTheStartAndFollowTheirSwitch)
{
    ASSERT_NE(homeContent(), nullptr);
    EXPECT_EQ(shownPage(), std::optional(mediaPlayer));
    // The very low priority puts the home pages beneath other content: the test contents of
    // priority 5 further down cover them.
    EXPECT_EQ(homeContent()->priority(), -10000);
    store().isHomePageLiveActivityEnabled.set(false);
    settle();
    EXPECT_EQ(liveActivityID(), std::nullopt);
    store().isHomePageLiveActivityEnabled.set(true);
    settle();
    EXPECT_EQ(liveActivityID(), HomePageNotchContent::contentID);
}

TEST_F(HomePageFeatureTest, AShowOpensOnAnActivePageAndHidesWithoutOne)
{
    NotchHomePageEventsHandler& handler = *home().handler();
    handler.handleHomePage(HomePageEvent::show, camera);
    settle();
    // A page that is not active is not shown; the home pages open on the first active one instead.
    EXPECT_EQ(shownPage(), std::optional(mediaPlayer)) << "the camera page is switched off by default";
    handler.handleHomePage(HomePageEvent::show, vpn);
    settle();
    EXPECT_EQ(shownPage(), std::optional(vpn));
    // A page can also drop out through its feature's own setting: with the tray switched off, the
    // file shelf is no longer active although it is not in the disabled list.
    container.settingsViewModel().mediaAndFiles().isTrayLiveActivityEnabled.set(false);
    handler.handleHomePage(HomePageEvent::show, fileShelf);
    settle();
    EXPECT_EQ(shownPage(), std::optional(mediaPlayer));
    ASSERT_NE(homeContent(), nullptr);
    EXPECT_FALSE(homeContent()->activePages().contains(fileShelf));

    QList<HomePages> allButOne = allHomePages();
    allButOne.removeOne(inbox);
    store().homePageDisabled.set(allButOne);
    // Without a page in the request the first active one is taken. The media player is disabled by
    // now, so that is the inbox, the only one left.
    handler.handleHomePage(HomePageEvent::show);
    settle();
    EXPECT_EQ(shownPage(), std::optional(inbox));
    store().homePageDisabled.set(allHomePages());
    // With no active page at all, a request to show the home pages removes them from the notch.
    handler.handleHomePage(HomePageEvent::show);
    settle();
    EXPECT_EQ(liveActivityID(), std::nullopt);
}

TEST_F(HomePageFeatureTest, CollapsedTheyCannotBeDismissedAndPagedVerticallyTheyKeepTheDragsAndSwipes)
{
    ASSERT_EQ(liveActivityID(), HomePageNotchContent::contentID);
    EXPECT_FALSE(notch().canDismissWithMouseDrag());
    EXPECT_FALSE(notch().canDismissWithTrackpadSwipe());
    // The request is made even though the checks above say no, because dismissing directly must
    // leave the collapsed home pages in place too.
    notch().dismissActiveContent();
    settle();
    EXPECT_EQ(liveActivityID(), HomePageNotchContent::contentID);

    notch().expandActiveLiveActivity(HomePageNotchContent::contentID);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notch().notchModel().isLiveActivityExpanded; }, 2000));
    settle();
    EXPECT_TRUE(notch().canDismissWithMouseDrag());
    EXPECT_TRUE(NotchSwipeGesturePolicy::isEnabled(notch()));
    // With vertical paging a vertical swipe belongs to the pages, so the notch's own swipe gesture
    // gives way. The policy reads the axis on each call, which is why no settling is needed here.
    store().homePageScrollAxis.set(HomePageScrollAxis::vertical);
    EXPECT_FALSE(NotchSwipeGesturePolicy::isEnabled(notch()));
    store().homePageScrollAxis.set(HomePageScrollAxis::horizontal);
    EXPECT_TRUE(NotchSwipeGesturePolicy::isEnabled(notch()));
}

TEST_F(HomePageFeatureTest, ACollapseBringsTheHomePagesBackToTheirFirstPage)
{
    home().handler()->handleHomePage(HomePageEvent::show, weather);
    settle();
    notch().expandActiveLiveActivity(HomePageNotchContent::contentID);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notch().notchModel().isLiveActivityExpanded; }, 2000));
    settle();
    QElapsedTimer sinceCollapse;
    notch().send(NotchState::collapseExpanded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notch().notchModel().isLiveActivityExpanded; }, 2000));
    // The clock starts only once the collapse has been seen, a little after it happened. The
    // measured time can thus fall short of the full 0.6 s, and the limit below is 550 ms.
    sinceCollapse.start();
    // The wait is kept shorter than the reset delay, so the page found next is still the one from
    // before the collapse.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage().has_value(); }, 500));
    EXPECT_EQ(shownPage(), std::optional(weather));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage() == mediaPlayer; }, 3000));
    EXPECT_GE(sinceCollapse.elapsed(), 550) << "0.6 s after the collapse";
}

TEST_F(HomePageFeatureTest, APageShownBeforeTheFirstCollapseStaysWhereItIs)
{
    // The program has just started: the notch has never been expanded, so nothing was collapsed.
    home().handler()->handleHomePage(HomePageEvent::show, weather);
    settle();
    ASSERT_EQ(shownPage(), std::optional(weather));
    bool isPastResetDelay = false;
    // The marker is scheduled on the program's own scheduler, 0.1 s past the reset delay, so a
    // reset counted from the show would already have happened when the wait ends.
    container.scheduler()
        .schedule(NotchHomePageEventsHandler::firstPageResetDelay + 0.1, [&] { isPastResetDelay = true; })
        .detach();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isPastResetDelay; }, 5000));
    settle();
    EXPECT_EQ(shownPage(), std::optional(weather));
}

TEST_F(HomePageFeatureTest, AnIdleHoverOpensTheHomePagesOnlyWhereTheContentShownAllowsIt)
{
    // `isExpanded` may be set only together with `shown`, because the loop reads the id of the
    // shown content to expand it.
    struct Case {
        const char* name;
        // The content shown under the pointer; none: nothing is shown.
        std::optional<testing::TestContentOptions> shown;
        bool isExpanded = false;
        bool opensHomePages = false;
    };
    const std::vector<Case> cases {
        {"nothing shown", std::nullopt, false, true},
        {"content that lets the home pages over it", testing::TestContentOptions {.id = u"a"_s, .priority = 5}, false,
            true},
        {"content that keeps the hover",
            testing::TestContentOptions {.id = u"b"_s, .priority = 5, .opensHomePagesOnHover = false}, false, false},
        {"expanded content that expands",
            testing::TestContentOptions {.id = u"c"_s, .priority = 5, .isExpandable = true}, true, false},
    };
    // Returns the pointer and not just whether the pages are installed, so that home pages sent
    // anew can be told from those already there. Holding the old pointer also keeps its address
    // from being used again.
    const auto installedHome = [&] {
        for (const NotchContentPointer& item : notch().engine().activeLiveActivities()) {
            if (item->id() == HomePageNotchContent::contentID) {
                return item;
            }
        }
        return NotchContentPointer();
    };
    const auto expandedID = [&] {
        // Both parts are read from one copy of the model, so the expanded flag and the content
        // belong to the same state. Collapsed or empty gives an empty string.
        const NotchModel model = notch().notchModel();
        return model.isLiveActivityExpanded && model.liveActivityContent ? model.liveActivityContent->id() : QString();
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.shown) {
            // Priority 5 lies above the home pages' -10000, so this content covers them and
            // becomes what the pointer rests on.
            notch().send(NotchState::showLiveActivity(std::make_shared<testing::TestNotchContent>(*test.shown)));
        } else {
            notch().send(NotchState::hideLiveActivity(HomePageNotchContent::contentID));
        }
        settle();
        if (test.isExpanded) {
            notch().expandActiveLiveActivity(test.shown->id);
            ASSERT_TRUE(QTest::qWaitFor([&] { return notch().notchModel().isLiveActivityExpanded; }, 2000));
            settle();
        }
        const NotchContentPointer homeBefore = installedHome();
        const QString expandedBefore = expandedID();
        container.notchEventCoordinator().perform(NotchEventCoordinator::Request::idleHover);
        settle();
        if (test.opensHomePages) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return expandedID() == HomePageNotchContent::contentID; }, 2000));
        } else {
            EXPECT_EQ(installedHome(), homeBefore) << "no home pages were sent";
            EXPECT_EQ(expandedID(), expandedBefore);
        }
        // The cases share one container, so each one is undone before the next. The home pages
        // that the first case brought back stay installed for the others.
        notch().send(NotchState::collapseExpanded());
        if (test.shown) {
            notch().send(NotchState::hideLiveActivity(test.shown->id));
        }
        settle();
    }
}

// The collapsed home pages are the empty notch: resting on them expands them in
// place, as hovering expands any content, and never asks for the home pages to
// open above the home pages.
TEST_F(HomePageFeatureTest, RestingOnTheCollapsedHomePagesExpandsThemInPlace)
{
    ASSERT_EQ(liveActivityID(), HomePageNotchContent::contentID);
    EXPECT_FALSE(notch().shouldOpenHomePageOnHover());
    EXPECT_TRUE(notch().shouldExpandActiveContentOnHover());

    QWindow window;
    window.resize(1000, 400);
    NotchPointerInteraction pointer({.window = window,
        .viewModel = notch(),
        .settings = container.settingsViewModel().notchSettings(),
        .scheduler = container.scheduler(),
        .notifications = container.notifications(),
        .motion = container.motionPreferences(),
        .activeNotchScreenRect = [] { return std::optional<QRectF>(); }});
    // The event goes straight to the window, which is never shown, so the test does not depend on
    // the real pointer or a window system's hover events. sendEvent delivers it before it returns,
    // and the hover can be checked at once.
    const QPointF centre = pointer.input().notchRect().center();
    QMouseEvent move(QEvent::MouseMove, centre, centre, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    ASSERT_TRUE(pointer.input().isHovering());
    double largestScale = 1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The swelling is over by the time the notch has expanded, so the largest scale is
            // collected while the wait polls. Starting at 1, it stays there if the notch never
            // grows.
            largestScale = std::max(largestScale, notch().pressScale());
            return notch().notchModel().isLiveActivityExpanded;
        },
        3000));
    EXPECT_EQ(liveActivityID(), HomePageNotchContent::contentID);
    EXPECT_GT(largestScale, 1) << "the notch swells under the resting pointer before it expands";
}

TEST_F(HomePageFeatureTest, TheNotchMenusCustomizeHomeOpensCustomiseModeOnce)
{
    startCustomizing();
    HomeCustomizeModel* first = &customization();
    chooseFromNotchMenu("menuBar.customizeHome");
    settle();
    EXPECT_EQ(&customization(), first) << "a second request changes nothing";
    // The 13 pages shown and the one hidden make up all 14; the camera starts out hidden because
    // it is switched off by default.
    EXPECT_EQ(customization().shown().size(), 13);
    EXPECT_EQ(customization().hidden(), QList<HomePages> {camera});

    customization().cancel();
    settle();
    store().isHomePageLiveActivityEnabled.set(false);
    // The handler is called directly, so this checks its own refusal and not just whether the menu
    // offers the item.
    home().handler()->startCustomizing();
    EXPECT_FALSE(notch().isLiveActivityInstalled(HomeCustomizeNotchContent::contentID))
        << "nothing to customise while the home pages are off";
}

TEST_F(HomePageFeatureTest, DoneSavesTheArrangement)
{
    startCustomizing();
    customization().hide(QStringLiteral("vpn"));
    // The point (5, 5) lies in the top left corner of the grid, so the dragged page lands in the
    // first place.
    customization().dragChanged(QStringLiteral("weather"), QPointF(5, 5));
    customization().dragEnded();
    customization().done();
    settle();
    EXPECT_FALSE(notch().isLiveActivityInstalled(HomeCustomizeNotchContent::contentID));
    EXPECT_EQ(home().handler()->customization(), nullptr);
    EXPECT_EQ(store().homePageOrder.value().first(), weather);
    // Hidden pages are saved behind the shown ones: 12 pages remain shown, so places 12 and 13
    // hold vpn and camera.
    EXPECT_EQ(store().homePageOrder.value().mid(12), (QList<HomePages> {vpn, camera}));
    // The disabled list has an order of its own: camera was in it already, and vpn is added behind
    // it.
    EXPECT_EQ(store().homePageDisabled.value(), (QList<HomePages> {camera, vpn}));
}

TEST_F(HomePageFeatureTest, CancelACollapseOrATemporaryNoticeLeavesTheStoreAsItWas)
{
    // Taken before the first change and compared once at the end, so an edit that leaked out of
    // any of the three endings would be noticed.
    const QList<HomePages> order = store().homePageOrder.value();
    const QList<HomePages> disabled = store().homePageDisabled.value();
    startCustomizing();
    customization().hide(QStringLiteral("vpn"));
    customization().cancel();
    settle();
    EXPECT_FALSE(notch().isLiveActivityInstalled(HomeCustomizeNotchContent::contentID));

    startCustomizing();
    EXPECT_TRUE(customization().shown().contains(vpn)) << "a new customisation starts from the store";
    customization().hide(QStringLiteral("weather"));
    notch().send(NotchState::collapseExpanded());
    settle();
    EXPECT_FALSE(notch().isLiveActivityInstalled(HomeCustomizeNotchContent::contentID));

    startCustomizing();
    customization().hide(QStringLiteral("camera"));
    // The notice does not replace customise mode as live content; it only appears over it for a
    // moment. That is still enough to end the mode and discard its edits.
    notch().send(NotchState::showTemporaryNotification(
        testing::makeContent({.id = QStringLiteral("hud.system"), .priority = 90}), 1));
    settle();
    EXPECT_FALSE(notch().isLiveActivityInstalled(HomeCustomizeNotchContent::contentID))
        << "a temporary notice over customise mode ends it";
    EXPECT_EQ(home().handler()->customization(), nullptr);
    EXPECT_EQ(store().homePageOrder.value(), order);
    EXPECT_EQ(store().homePageDisabled.value(), disabled);
}

TEST_F(HomePageFeatureTest, TheCustomisationGrowsTheNotchByARowForEachSixPages)
{
    startCustomizing();
    // The pill form (the test screen has no camera housing) is 20 points lower.
    const double baseHeight = notch().notchModel().baseHeight - (notch().notchModel().isDynamicIsland ? 20 : 0);
    // 13 pages shown: three rows.
    EXPECT_DOUBLE_EQ(notch().interactiveNotchSize().height(), baseHeight + 352);
    // Hiding seven of the 13 leaves six, which fill exactly one row. The notch loses two rows, 352
    // - 196 = 156 points, or 78 for each.
    for (const char* page :
        {"mediaPlayer", "fileShelf", "systemStats", "localTimer", "vpn", "fileConverter", "developerTools"}) {
        customization().hide(QLatin1String(page));
    }
    settle();
    EXPECT_DOUBLE_EQ(notch().interactiveNotchSize().height(), baseHeight + 196);
    // Hiding pages and shrinking the notch must not end customise mode.
    EXPECT_EQ(liveActivityID(), HomeCustomizeNotchContent::contentID);
}

TEST_F(HomePageFeatureTest, PagesShowTheViewOfTheFeatureThatOwnsThem)
{
    HomePagePager& pager = *home().pager();
    const QVariantMap tools = pager.pageView(QStringLiteral("developerTools"));
    EXPECT_TRUE(tools.value(QStringLiteral("component")).toUrl().toString().endsWith(u"DeveloperToolsView.qml"));
    EXPECT_NE(tools.value(QStringLiteral("model")).value<QObject*>(), nullptr);
    // A page whose feature is not in the module list still gets an answer, only with an empty
    // component, so callers have to expect pages without a view.
    EXPECT_TRUE(pager.pageView(QStringLiteral("weather")).value(QStringLiteral("component")).toUrl().isEmpty())
        << "no weather feature in this list";
    // Steps do not wrap around: going back from the first page or forward from the last gives an
    // empty string.
    EXPECT_EQ(pager.pageAfterStep(QStringLiteral("mediaPlayer"), false), QString());
    EXPECT_EQ(pager.pageAfterStep(QStringLiteral("mediaPlayer"), true), QStringLiteral("fileShelf"));
    EXPECT_EQ(pager.pageAfterStep(QStringLiteral("inbox"), true), QString());
}

// The pages' corners are covered in black only on the opaque black notch, and the pager hears of a change.
TEST_F(HomePageFeatureTest, ThePagerKnowsWhetherTheNotchBeneathItIsOpaqueBlack)
{
    HomePagePager& pager = *home().pager();
    EXPECT_TRUE(pager.isBackgroundOpaqueBlack()) << "black by default";
    int changes = 0;
    QObject::connect(&pager, &HomePagePager::appearanceChanged, &pager, [&] { ++changes; });
    auto& style = container.settingsViewModel().application().notchBackgroundStyle;
    for (const NotchBackgroundStyle glass :
        {NotchBackgroundStyle::semi, NotchBackgroundStyle::glass, NotchBackgroundStyle::glassDark}) {
        style.set(glass);
        EXPECT_FALSE(pager.isBackgroundOpaqueBlack()) << rawValue(glass).toStdString();
    }
    style.set(NotchBackgroundStyle::black);
    EXPECT_TRUE(pager.isBackgroundOpaqueBlack());
    // One signal for each style set, the three that are not opaque and then black, even though the
    // answer changes only twice.
    EXPECT_EQ(changes, 4);
}

TEST_F(HomePageFeatureTest, ThePageIndicatorShowsWhileTheHomePagesAreExpandedAndJumpsToAPage)
{
    HomePagePageIndicator& indicator = *home().indicator();
    store().isHomePagePageIndicatorEnabled.set(true);
    EXPECT_FALSE(indicator.isShown()) << "collapsed";
    notch().expandActiveLiveActivity(HomePageNotchContent::contentID);
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator.isShown(); }, 2000));
    EXPECT_EQ(indicator.pages().size(), 13);
    // medium: 5 margin, then a dot every 14 points.
    EXPECT_EQ(indicator.pageAt(-30), QStringLiteral("mediaPlayer"));
    // 5 + 28 + 3 = 36 lies 31 points behind the margin, and 31 / 14 rounds down to 2, the third
    // page.
    EXPECT_EQ(indicator.pageAt(5 + 14 * 2 + 3), QStringLiteral("systemStats"));
    EXPECT_EQ(indicator.pageAt(1000), QStringLiteral("inbox"));
    indicator.switchToPage(QStringLiteral("systemStats"));
    settle();
    EXPECT_EQ(shownPage(), std::optional(systemStats));
    // The indicator has to follow the page that the notch really shows, so both are checked after
    // the jump.
    EXPECT_EQ(indicator.currentPage(), QStringLiteral("systemStats"));
}

} // namespace
} // namespace larkspire
