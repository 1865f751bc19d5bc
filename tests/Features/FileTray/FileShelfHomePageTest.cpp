/*
 * Exercises the file tray and the home pages together in one composition root, checking which page
 * comes first, what expands when the shelf is opened, and when hovering and swiping are allowed.
 * Tests fill or empty the tray through its view model, then open the notch through the
 * coordinator, a menu item or a tap, and read the result from the pager or the notch model. Notch
 * changes travel through posted events and the engine's queue, so most expansions are settled
 * before they are read.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/FileTrayPanelModel.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/FileTray/TrayActiveNotchContent.h"
#include "Features/FileTray/TrayNotchContent.h"
#include "Features/HomePage/HomePageFeatureModule.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Features/HomePage/HomePagePager.h"
#include "Shared/Gestures/NotchSwipeGesturePolicy.h"
#include "Shared/NotchSurface/NotchContextMenu.h"

#include "Core/Notch/TestNotchContent.h"
#include "FileTrayTestSupport.h"
#include "Support/DBusOrder.h"
#include "Support/InMemoryUserDefaults.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// The composition root with the file tray and the home pages.
class FileShelfHomePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order is relied on: trayModule() takes the front of this list and pager() takes
        // index 1. Both cast to a reference, so a swapped order throws std::bad_cast instead of
        // returning null.
        FeatureModuleList modules;
        modules.push_back(std::make_unique<FileTrayFeatureModule>(nullptr, folders.rootURL()));
        modules.push_back(std::make_unique<HomePageFeatureModule>());
        container = std::make_unique<AppContainer>(defaults, true, std::nullopt, std::move(modules));
        container->notchEventCoordinator();
        settleShelfNotch();
    }
    FileTrayFeatureModule& trayModule()
    {
        return dynamic_cast<FileTrayFeatureModule&>(*container->features().modules().front());
    }
    HomePagePager& pager()
    {
        return *dynamic_cast<HomePageFeatureModule&>(*container->features().modules().at(1)).pager();
    }
    FileTrayViewModel& tray() { return *trayModule().viewModel(); }
    NotchViewModel& notch() { return container->notchViewModel(); }
    // What a change posted has run, and the notch's queue has run out.
    void settleShelfNotch()
    {
        // Posted events run first because they can put new work in the notch's queue. The wait
        // then keeps the event loop turning for up to 5 seconds. Both checks are EXPECTs, so a
        // timeout is recorded and the test carries on.
        EXPECT_TRUE(larkspire::testing::runPostedEvents());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notch().engine().isProcessingQueue(); }, 5000));
    }
    // What the notch shows expanded: "home.active:<page>", another id, or empty while collapsed.
    QString expandedShelfContent()
    {
        // The copy keeps the content alive while the raw pointer taken from it below is in use.
        const NotchModel model = notch().notchModel();
        if (!model.isLiveActivityExpanded || !model.liveActivityContent) {
            return {};
        }
        // The home content has one id whatever page it shows, so the page is appended to tell the
        // shelf from the media player.
        if (const auto* home = dynamic_cast<const HomePageNotchContent*>(model.liveActivityContent.get())) {
            return HomePageNotchContent::contentID + u':' + rawValue(home->page());
        }
        return model.liveActivityContent->id();
    }
    NotchContentPointer installedTrayActivity()
    {
        // Searches the whole list of live activities, so the tray is found even when another
        // activity is shown over it. A null result means the tray is not installed.
        for (const NotchContentPointer& item : notch().engine().activeLiveActivities()) {
            if (item->id() == TrayActiveNotchContent::contentID()) {
                return item;
            }
        }
        return nullptr;
    }
    void collapseShelfNotch()
    {
        notch().send(NotchState::collapseExpanded());
        settleShelfNotch();
    }

    // Members are destroyed in reverse order, so the container goes before the settings and the
    // folders it was built on.
    FileTrayFolders folders;
    InMemoryUserDefaults defaults;
    std::unique_ptr<AppContainer> container;
};

} // namespace

TEST_F(FileShelfHomePageTest, AFullTrayPutsTheShelfFirstAndTheShelfPageIsTheTraysView)
{
    EXPECT_EQ(pager().activePages().first(), HomePages::mediaPlayer);
    // Attached after SetUp() has settled the notch, so changes made while the container started
    // are not counted.
    QSignalSpy pagesChanged(&pager(), &HomePagePager::pagesChanged);
    // The pages are read straight after this call without settling, so the pager has to follow the
    // tray synchronously.
    tray().add({folders.userFile(u"a.txt"_s)});
    EXPECT_EQ(pagesChanged.count(), 1);
    EXPECT_EQ(pager().activePages().first(), HomePages::fileShelf);
    tray().add({folders.userFile(u"b.txt"_s)});
    // Only the step between empty and filled changes the pages: the first file brings the count to
    // 1, the second leaves it there, and emptying the tray makes it 2.
    EXPECT_EQ(pagesChanged.count(), 1) << "still full: the pages stay";

    const QVariantMap shelf = pager().pageView(QStringLiteral("fileShelf"));
    EXPECT_TRUE(shelf.value(u"component"_s).toUrl().toString().endsWith(u"TrayExpandedActiveNotchView.qml"));
    // Comparing addresses shows that the page works on the module's own panel model and not on a
    // second one.
    EXPECT_EQ(shelf.value(u"model"_s).value<QObject*>(), static_cast<QObject*>(trayModule().panelModel()));
    const QVariantMap properties = shelf.value(u"properties"_s).toMap();
    EXPECT_EQ(properties.value(u"isEmbedded"_s), QVariant(true));
    EXPECT_EQ(properties.value(u"showsHomeButton"_s), QVariant(false));

    tray().removeAll();
    EXPECT_EQ(pagesChanged.count(), 2);
    EXPECT_EQ(pager().activePages().first(), HomePages::mediaPlayer);
}

TEST_F(FileShelfHomePageTest, OpeningTheShelfShowsItsPageOnlyForAFullTrayOnAnUnlockedScreen)
{
    HomePageSettingsStore& home = container->settingsViewModel().homePage();
    MediaAndFilesSettingsStore& media = container->settingsViewModel().mediaAndFiles();
    NotchContextMenu menu(container->settingsViewModel(), container->notifications(), {});
    // The items are asked for on each call, so the action comes from a menu built under the
    // current case's settings. Nothing runs when no item has the key.
    const auto fromNotchMenu = [&] {
        for (const NotchContextMenuItem& item : menu.items()) {
            if (item.key == u"menuBar.fileShelf") {
                item.action();
            }
        }
    };
    const auto fromCandidate = [&] {
        CandidateEvent candidate;
        candidate.module = ModuleID::storage;
        container->notchEventCoordinator().handleCandidateAction(u"show_file_tray"_s, candidate);
    };
    // A failed ASSERT leaves only this lambda, so the case still goes on to its own check. The
    // last line fetches the action with the first pair of brackets and runs it with the second.
    const auto fromTrayTap = [&] {
        const NotchContentPointer activity = installedTrayActivity();
        ASSERT_NE(activity, nullptr);
        ASSERT_TRUE(activity->tapAction());
        activity->tapAction()();
    };
    // One way of opening the shelf and the conditions it meets. An empty shows means that the
    // notch must stay collapsed.
    struct Case {
        const char* name;
        std::function<void()> open;
        bool fills = true;
        bool locks = false;
        bool shelfPageOff = false;
        bool trayOff = false;
        QString shows;
    };
    const QString shelfPage = u"home.active:fileShelf"_s;
    // The flags are, in order, fills, locks, shelfPageOff and trayOff. In the last case the tray
    // is full but its home page is disabled, so the request falls back to the tray's own expanded
    // content, not to nothing.
    const std::vector<Case> cases {
        {"the notch menu", fromNotchMenu, true, false, false, false, shelfPage},
        {"a candidate", fromCandidate, true, false, false, false, shelfPage},
        {"a tap on the tray", fromTrayTap, true, false, false, false, shelfPage},
        {"an empty tray", fromNotchMenu, false, false, false, false, QString()},
        {"a locked screen", fromNotchMenu, true, true, false, false, QString()},
        {"the tray switch off", fromCandidate, true, false, false, true, QString()},
        {"the shelf page off", fromNotchMenu, true, false, true, false, TrayActiveNotchContent::contentID()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        tray().removeAll();
        if (test.fills) {
            tray().add({folders.userFile(u"a.txt"_s)});
        }
        // The whole list is replaced each round, so a shelf page disabled by one case does not
        // stay disabled in the next.
        home.homePageDisabled.set(
            test.shelfPageOff ? QList {HomePages::camera, HomePages::fileShelf} : QList {HomePages::camera});
        media.isTrayLiveActivityEnabled.set(!test.trayOff);
        // The tray's activity must be in place before opening, since the tap case looks it up.
        // Locking comes after this, so the lock alone accounts for the locked case staying
        // collapsed.
        settleShelfNotch();
        notch().setLocked(test.locks);
        test.open();
        settleShelfNotch();
        EXPECT_EQ(expandedShelfContent(), test.shows);
        // Unlocks and collapses before the next round, so that each case opens from the same
        // state.
        notch().setLocked(false);
        collapseShelfNotch();
        media.isTrayLiveActivityEnabled.set(true);
    }
}

TEST_F(FileShelfHomePageTest, IdleHoverOverMusicOpensTheMediaPlayerOnlyWhileTheTrayIsEmpty)
{
    // A test content with the id nowPlaying takes the place of music, so no player is needed.
    notch().send(NotchState::showLiveActivity(
        std::make_shared<TestNotchContent>(TestContentOptions {.id = u"nowPlaying"_s, .priority = 100})));
    settleShelfNotch();
    const auto hoverShowsPage = [&] {
        container->notchEventCoordinator().perform(NotchEventCoordinator::Request::idleHover);
        settleShelfNotch();
        for (const NotchContentPointer& item : notch().engine().activeLiveActivities()) {
            if (const auto* home = dynamic_cast<const HomePageNotchContent*>(item.get())) {
                return home->page();
            }
        }
        // Stands for no home activity found. Neither expectation below names the camera, so a
        // hover that opens nothing fails the test.
        return HomePages::camera;
    };
    EXPECT_EQ(hoverShowsPage(), HomePages::mediaPlayer);
    // Without this the home activity from the first hover would still be installed, and the second
    // check could read its old page.
    collapseShelfNotch();
    tray().add({folders.userFile(u"a.txt"_s)});
    settleShelfNotch();
    EXPECT_EQ(hoverShowsPage(), HomePages::fileShelf);
}

TEST_F(FileShelfHomePageTest, TheTrayOpensHomePagesOverItAndTheDropZoneDoesNot)
{
    tray().add({folders.userFile(u"a.txt"_s)});
    settleShelfNotch();
    const NotchContentPointer activity = installedTrayActivity();
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(activity->opensHomePagesOnHover());
    EXPECT_TRUE(activity->opensHomePagesWhenNotchOpens());
    // Built directly and not installed, since only its answer about hovering is wanted.
    const TrayNotchContent zone(container->settingsViewModel(), *trayModule().panelModel());
    EXPECT_FALSE(zone.opensHomePagesOnHover());

    container->notchEventCoordinator().openLarkspire();
    settleShelfNotch();
    // Keeps the part before the first colon, so "home.active:fileShelf" becomes "home.active" and
    // any home page passes.
    EXPECT_EQ(expandedShelfContent().section(u':', 0, 0), HomePageNotchContent::contentID)
        << "opening the notch over the tray shows the home pages over it";
}

TEST_F(FileShelfHomePageTest, TheExpandedTrayTurnsTheDragAndSwipeGesturesOff)
{
    // With the shelf page disabled, opening the shelf expands the tray's own content, which is the
    // state whose gestures are tested here.
    container->settingsViewModel().homePage().homePageDisabled.set({HomePages::camera, HomePages::fileShelf});
    tray().add({folders.userFile(u"a.txt"_s)});
    settleShelfNotch();
    ASSERT_NE(installedTrayActivity(), nullptr);
    EXPECT_TRUE(NotchSwipeGesturePolicy::isEnabled(notch())) << "collapsed, the tray can be swiped away";

    container->notchEventCoordinator().perform(NotchEventCoordinator::Request::openFileShelf);
    settleShelfNotch();
    ASSERT_EQ(expandedShelfContent(), TrayActiveNotchContent::contentID());
    EXPECT_FALSE(NotchSwipeGesturePolicy::isEnabled(notch())) << "expanded, its tiles are dragged instead";

    collapseShelfNotch();
    EXPECT_TRUE(NotchSwipeGesturePolicy::isEnabled(notch()));
}
