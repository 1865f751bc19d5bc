/*
 * Runs the feature inside the program's own container, from a reported snapshot through the view
 * model and events handler to the notch, the floating player and the settings page. The first
 * fixture reports snapshots by hand; the second uses the built adapter and a real mpv on the
 * session bus. Tests that look at the notch first call notchEventCoordinator(), dropping its
 * result, then start monitoring, and only then expect reports to have an effect. Reports travel
 * through the event loop, so most results are awaited.
 */
#include "App/AppContainer.h"
#include "App/NotchRootViewBinding.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"
#include "Features/NowPlaying/NotchMediaEventsHandler.h"
#include "Features/NowPlaying/NowPlayingFeatureModule.h"
#include "Features/NowPlaying/NowPlayingNotchContent.h"
#include "Features/NowPlaying/NowPlayingNotchPresentation.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"
#include "Features/NowPlaying/MediaRemoteNowPlayingService.h"

#include "FakeSnapshotSource.h"
#include "NowPlayingTestSupport.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveMediaKeyPresser.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/MprisTestPlayer.h"
#include "Support/TemporaryFolder.h"
#include "Support/WindowRoutedSettingsPage.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

class NowPlayingFeatureTest : public ::testing::Test {
protected:
    // Takes the test's pointer by reference, because the source does not exist yet when the module
    // list is made; the factory fills the pointer in when the feature asks for its source.
    static FeatureModuleList module(testing::FakeSnapshotSource*& source)
    {
        FeatureModuleList modules;
        modules.push_back(
            std::make_unique<NowPlayingFeatureModule>([](bool) { return NowPlayingPlatformServices::inactive(); },
                [&source] {
                    auto fake = std::make_unique<testing::FakeSnapshotSource>();
                    // The feature owns the source; the test keeps only this plain pointer, which
                    // is valid as long as the feature holds on to it.
                    source = fake.get();
                    return fake;
                }));
        return modules;
    }
    NowPlayingFeatureModule& nowPlaying()
    {
        // The fixture hands the container one module, found at the front. Casting to a reference
        // throws if it is of another type, so a wrong module cannot go unnoticed.
        return dynamic_cast<NowPlayingFeatureModule&>(*container.features().modules().front());
    }
    bool isShown()
    {
        // The pointer is empty while nothing is shown. Comparing the identifier as well keeps
        // another feature's activity from counting.
        const NotchContentPointer& shown = container.notchViewModel().notchModel().liveActivityContent;
        return shown && shown->id() == NowPlayingNotchContent::contentID();
    }
    // The rate decides the state: 1 is playing, 0 is paused.
    static NowPlayingSnapshot song(double rate)
    {
        NowPlayingSnapshot snapshot;
        snapshot.title = QStringLiteral("Song");
        snapshot.artist = QStringLiteral("Band");
        snapshot.playbackRate = rate;
        return snapshot;
    }

    testing::InMemoryUserDefaults defaults;
    testing::TemporaryFolder folder;
    // Must stay above the container: the factory may write it while the container is built, and an
    // initialiser that ran later would set it back to null.
    testing::FakeSnapshotSource* source = nullptr;
    AppContainer container {defaults, true, folder.file(QStringLiteral("history.sqlite")), module(source)};
};

TEST_F(NowPlayingFeatureTest, itJoinsTheShellsNowPlayingSlot)
{
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    ASSERT_NE(nowPlaying().viewModel(), nullptr);
    // The slot has to hold this very view model, since the rest of the program reaches playback
    // through it.
    EXPECT_EQ(container.featureServices().nowPlaying, nowPlaying().viewModel());
}

TEST_F(NowPlayingFeatureTest, aPlayingTrackShowsTheActivityAndAPausedOneGoesAfterThePauseDelay)
{
    // Called for its effect alone; the tests that expect something in the notch all do this before
    // monitoring starts.
    container.notchEventCoordinator();
    // One second keeps the test short and is well inside the 5 seconds it waits for the activity
    // to go.
    defaults.setValue(QStringLiteral("settings.nowPlaying.pauseHideDelay"), 1);
    nowPlaying().viewModel()->startMonitoring();
    ASSERT_NE(source, nullptr);
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
    source->report(song(0));
    // Pausing does not hide the activity at once; that is left to the timer.
    EXPECT_TRUE(isShown());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !isShown(); }, 5000));
    // The flag records why the activity is gone, a pause that ran out and not an ended session.
    // Playing again then brings it back.
    EXPECT_TRUE(nowPlaying().handler()->isNowPlayingHiddenForPauseTimer);
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
}

TEST_F(NowPlayingFeatureTest, aTrackThatBeganDuringTheWalkThroughShowsWhenItEnds)
{
    container.notchEventCoordinator();
    nowPlaying().viewModel()->startMonitoring();
    // The walk-through has to be active before the track is reported, or the activity would be
    // shown straight away.
    container.onboardingHandler().presentResumedStep();
    ASSERT_TRUE(QTest::qWaitFor([&] { return container.onboardingHandler().isOnboardingActive(); }));
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return nowPlaying().viewModel()->hasActiveSession(); }));
    // The session is routed as it comes: anything it sent would be in the notch's queue by now.
    const NotchEngine& engine = container.notchViewModel().engine();
    // Waiting for an empty, idle queue makes the next check mean something: without it, the
    // activity could merely be late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    EXPECT_FALSE(isShown());
    // No new report is made here. Ending the walk-through alone has to bring up the session that
    // is already running.
    container.onboardingHandler().finish();
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
}

TEST_F(NowPlayingFeatureTest, theLockAndANewNotchFormForgetTheShownPresentations)
{
    container.notchEventCoordinator();
    NowPlayingViewModel& viewModel = *nowPlaying().viewModel();
    viewModel.startMonitoring();
    int tracks = 0;
    // A lyrics view that says it is shown has the lyrics of each new track looked up.
    const auto looksUpLyrics = [&] {
        // Each call reports a new title, since an unchanged one would not be a new track and would
        // start no lookup either way.
        NowPlayingSnapshot next = song(1);
        next.title = u"Song %1"_s.arg(++tracks);
        source->report(next);
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewModel.presentedSnapshot().title == next.title; }));
        // Any state but idle shows that a lookup was begun; what it finds does not matter.
        return viewModel.lyricsState.value().kind != NowPlayingLyricsState::Kind::idle;
    };
    viewModel.setLyricsPresentationActive(true);
    ASSERT_TRUE(looksUpLyrics());
    // Locking drops the mark that lyrics are shown, so the next track is not looked up.
    container.notchViewModel().setLocked(true);
    EXPECT_FALSE(looksUpLyrics());
    container.notchViewModel().setLocked(false);
    // The view has to say again that it is shown, or the following check would start from the
    // dropped mark.
    viewModel.setLyricsPresentationActive(true);
    ASSERT_TRUE(looksUpLyrics());
    const NotchModel model = container.notchViewModel().notchModel();
    // Width, height and scale stay the same and only the form is flipped, so the change of form
    // alone must drop the mark. The model was copied first, so the values passed in are the old
    // ones.
    container.notchViewModel().engine().updateGeometry(
        model.baseWidth, model.baseHeight, model.scale, !model.isDynamicIsland);
    EXPECT_FALSE(looksUpLyrics());
}

TEST_F(NowPlayingFeatureTest, theActivityShowsThePlayersOverThePresentationAndItsSettings)
{
    container.notchEventCoordinator();
    nowPlaying().viewModel()->startMonitoring();
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
    const NotchContentPointer shown = container.notchViewModel().notchModel().liveActivityContent;
    NowPlayingNotchPresentation* presentation = nowPlaying().presentation();
    ASSERT_NE(presentation, nullptr);
    // Both sizes come from the same component and the same model; only the "isExpanded" property
    // tells them apart.
    const NotchViewDescription compact = shown->makeView();
    const NotchViewDescription expanded = shown->makeExpandedView();
    EXPECT_TRUE(compact.component.toString().endsWith(u"/Views/NowPlayingNotchView.qml"));
    EXPECT_EQ(compact.model, presentation);
    EXPECT_FALSE(compact.properties.value(QStringLiteral("isExpanded")).toBool());
    EXPECT_EQ(expanded.component, compact.component);
    EXPECT_TRUE(expanded.properties.value(QStringLiteral("isExpanded")).toBool());
    EXPECT_EQ(presentation->viewModel(), nowPlaying().viewModel());
    EXPECT_EQ(presentation->floatingPlayer(), nowPlaying().floatingPlayer());

    // Watches from before the changes, so the count of 2 is one signal for each of the two
    // settings.
    QSignalSpy appearance(presentation, &NowPlayingNotchPresentation::appearanceChanged);
    MediaAndFilesSettingsStore& media = container.settingsViewModel().mediaAndFiles();
    media.isNowPlayingOutputDeviceButtonVisible.set(false);
    media.nowPlayingProgressTintStyle.set(NowPlayingProgressTintStyle::artwork);
    EXPECT_EQ(appearance.count(), 2);
    EXPECT_FALSE(presentation->showsOutputDeviceButton());
    EXPECT_EQ(presentation->progressTintStyle(), u"artwork");
    // Closing at focus has a signal of its own and is not counted as a change of appearance.
    QSignalSpy closesAtFocus(presentation, &NowPlayingNotchPresentation::closesAtFocusChanged);
    container.settingsViewModel().application().isCloseAtFocusLiveActivityEnabled.set(true);
    EXPECT_EQ(closesAtFocus.count(), 1);
    EXPECT_TRUE(presentation->closesAtFocus());
}

TEST_F(NowPlayingFeatureTest, theFloatingPlayerShowsWhileSwitchedOnSomethingPlaysAndTheScreenIsUnlocked)
{
    container.notchEventCoordinator();
    FloatingPlayerController* floatingPlayer = nowPlaying().floatingPlayer();
    ASSERT_NE(floatingPlayer, nullptr);
    // The controller can also be reached without the container, and that way has to lead to the
    // same object.
    EXPECT_EQ(FloatingPlayerController::current(), floatingPlayer);
    nowPlaying().viewModel()->startMonitoring();
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return nowPlaying().viewModel()->hasActiveSession(); }));
    // A playing track alone is not enough: the player's switch is still off.
    EXPECT_FALSE(floatingPlayer->isVisible());

    MediaAndFilesSettingsStore& media = container.settingsViewModel().mediaAndFiles();
    media.isFloatingPlayerEnabled.set(true);
    EXPECT_TRUE(floatingPlayer->isVisible());
    // The lock only hides the player. The switch and the session are untouched, so unlocking shows
    // it again without further action.
    container.notchViewModel().setLocked(true);
    EXPECT_FALSE(floatingPlayer->isVisible());
    container.notchViewModel().setLocked(false);
    EXPECT_TRUE(floatingPlayer->isVisible());
    // The close button writes the switch, which hides it.
    floatingPlayer->close();
    EXPECT_FALSE(media.isFloatingPlayerEnabled.value());
    EXPECT_FALSE(floatingPlayer->isVisible());
    floatingPlayer->toggle();
    EXPECT_TRUE(floatingPlayer->isVisible());
    // An empty report ends the session, and the player goes although its switch is still on.
    source->report(std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([floatingPlayer] { return !floatingPlayer->isVisible(); }, 3000));
}

TEST_F(NowPlayingFeatureTest, anEndedSessionHidesTheActivity)
{
    container.notchEventCoordinator();
    nowPlaying().viewModel()->startMonitoring();
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(); }));
    // An empty report ends the session, where a rate of 0 would only pause it.
    source->report(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !isShown(); }, 3000));
}

TEST_F(NowPlayingFeatureTest, theActiveApplicationIsFollowedOnlyWhileASessionLasts)
{
    container.notchEventCoordinator();
    nowPlaying().viewModel()->startMonitoring();
    NotchMediaEventsHandler& handler = *nowPlaying().handler();
    EXPECT_FALSE(handler.isFollowingActiveApplication());
    source->report(song(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return nowPlaying().viewModel()->hasActiveSession(); }));
    // Checked without another wait: following has to begin in the same turn as the session.
    EXPECT_TRUE(handler.isFollowingActiveApplication());
    source->report(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !nowPlaying().viewModel()->hasActiveSession(); }, 3000));
    EXPECT_FALSE(handler.isFollowingActiveApplication());
}

TEST_F(NowPlayingFeatureTest, itsSettingsPageFollowsBothStoresAndItsSectionResetRestoresThem)
{
    // Declared before the page, which is therefore destroyed while its engine still exists.
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    const testing::WindowRoutedSettingsPage routed(container, SettingsSection::nowPlaying);
    QQmlComponent component(&engine, routed.content.url);
    std::unique_ptr<QObject> page(component.createWithInitialProperties(routed.content.properties));
    // A page that fails to load comes back as null; the component's error text then says why.
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    const auto find = [&page](const char* name) { return page->findChild<QQuickItem*>(QLatin1String(name)); };
    QQuickItem* closeDelay = find("settings.activities.live.nowPlaying.closeDelay");
    QQuickItem* preview = find("nowPlayingAppearancePreview");
    ASSERT_NE(closeDelay, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(closeDelay->isEnabled());

    MediaAndFilesSettingsStore& media = container.settingsViewModel().mediaAndFiles();
    // Two effects of different kinds: without the activity its close delay has no use, so that row
    // is disabled and dimmed to half, while the favourite button disappears from the preview.
    media.isNowPlayingLiveActivityEnabled.set(false);
    media.isNowPlayingFavoriteButtonVisible.set(false);
    EXPECT_FALSE(closeDelay->isEnabled());
    EXPECT_DOUBLE_EQ(closeDelay->opacity(), 0.5);
    EXPECT_FALSE(find("previewFavorite")->isVisible());
    // The notch's outline comes from the window's application settings.
    ApplicationSettingsStore& application = container.settingsViewModel().application();
    // Switched off and on again, so the preview is seen to follow both ways whatever the setting
    // was at first.
    application.isShowNotchStrokeEnabled.set(false);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return !preview->property("showsStroke").toBool(); }));
    application.isShowNotchStrokeEnabled.set(true);
    application.notchStrokeOpacity.set(0.5);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->property("showsStroke").toBool(); }));
    // The setting is not used as it is: an opacity of 0.5 ends up as an alpha of 0.1 in the
    // preview's stroke.
    EXPECT_NEAR(preview->property("strokeColor").value<QColor>().alphaF(), 0.1, 0.001);

    // One reset for the section has to undo both settings changed above, and the open page has to
    // show it without being reloaded.
    container.settingsViewModel().reset(SettingsViewModel::ResetGroup::nowPlaying);
    EXPECT_TRUE(closeDelay->isEnabled());
    EXPECT_TRUE(find("previewFavorite")->isVisible());
}

// The whole road: mpv playing on the test session's bus, our adapter, the
// view model and the notch's live activity; the view model's pause reaches
// mpv. The program's own session bus stays the test session's: its desktop
// settings client ends the process when that bus goes away.
class NowPlayingFeatureMprisTest : public ::testing::Test {
protected:
    FeatureModuleList module()
    {
        FeatureModuleList modules;
        // The source factory captures the fixture and uses its scheduler and key presser, so both
        // have to exist for as long as the container does.
        modules.push_back(
            std::make_unique<NowPlayingFeatureModule>([](bool) { return NowPlayingPlatformServices::inactive(); },
                [this]() -> std::unique_ptr<NowPlayingSnapshotSource> {
                    const MediaRemoteAdapterResources adapter = testing::builtAdapter();
                    // Holds its own copy of the adapter's paths, since the local variable is gone
                    // when the service asks for them.
                    const MediaRemoteAdapterResourcesProvider provider = [adapter] { return adapter; };
                    return std::make_unique<MediaRemoteNowPlayingService>(
                        scheduler, provider, std::make_unique<MediaRemoteCommandDispatcher>(scheduler, provider, keys));
                }));
        return modules;
    }
    NowPlayingViewModel& viewModel()
    {
        return *dynamic_cast<NowPlayingFeatureModule&>(*container->features().modules().front()).viewModel();
    }
    bool isShown()
    {
        const NotchContentPointer& shown = container->notchViewModel().notchModel().liveActivityContent;
        return shown && shown->id() == NowPlayingNotchContent::contentID();
    }

    const QString busAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    EventLoopScheduler scheduler;
    InactiveMediaKeyPresser keys;
    testing::InMemoryUserDefaults defaults;
    testing::TemporaryFolder folder;
    // Declared last and filled in by each test, so that the player is on the bus before the
    // program starts, and the container goes before the members its service uses.
    std::unique_ptr<AppContainer> container;
};

TEST_F(NowPlayingFeatureMprisTest, musicPlayingInMpvShowsInTheNotchAndPausesFromTheViewModel)
{
    ASSERT_FALSE(busAddress.isEmpty()) << "the test session has no bus";
    testing::MprisTestPlayer player(busAddress, {{u"Tone"_s, u"Test Artist"_s, u"Test Album"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    container = std::make_unique<AppContainer>(defaults, true, folder.file(QStringLiteral("history.sqlite")), module());
    container->notchEventCoordinator();
    viewModel().startMonitoring();
    // Starting the adapter and the first report over the bus take real time, hence the long limit.
    // The title is part of the condition, so an activity shown before its track is known does not
    // end the wait.
    ASSERT_TRUE(
        testing::waitUntil([this] { return isShown() && viewModel().presentedSnapshot().title == u"Tone"; }, 15000));
    EXPECT_EQ(viewModel().presentedSnapshot().artist, u"Test Artist");
    EXPECT_TRUE(viewModel().isPlaying());
    viewModel().togglePlayPause();
    // False straight after the call: the view model does not wait for the player. The next line
    // then checks that mpv really was paused.
    EXPECT_FALSE(viewModel().isPlaying());
    EXPECT_TRUE(testing::waitUntil([&player] { return player.playerctl({u"status"_s}) == u"Paused"; }));
    // Ends the program's side while mpv is still on the bus, since the local player is destroyed
    // before the fixture's members.
    container.reset();
}

// The item named `name` under `item` that shows, or none.
QQuickItem* shownItem(QQuickItem* item, const QString& name)
{
    // isVisible() is also false when a parent is hidden, so an item of the same name in a view
    // that is not showing is passed over.
    if (item->objectName() == name && item->isVisible()) {
        return item;
    }
    // Searches the visual tree depth first and returns the first match, in the order of the
    // children.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The program's notch view in a window of its own, over the program's notch.
class NotchWindowFixture {
public:
    explicit NotchWindowFixture(AppContainer& container)
        : binding_(container.settingsViewModel().application(), container.notchViewModel(), [] { return false; })
    {
        QmlModuleImports::addTo(engine_);
        window_.resize(800, 300);
        QQmlComponent component(&engine_,
            QmlModuleImports::url(QStringLiteral("Larkspire.NotchSurface"), QStringLiteral("NotchRootView.qml")));
        // The properties are given at creation, so the view's first bindings already find them. If
        // creation fails the root stays null and the constructor shows no window; the test reads
        // "error" for the reason.
        root_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&container.notchViewModel()))},
                {QStringLiteral("inputs"), QVariant::fromValue(&binding_.inputs())}})));
        error = component.errorString();
        if (root_) {
            // This sets only the visual parent. The item is still owned by the pointer here, and
            // has to be given its size by hand.
            root_->setParentItem(window_.contentItem());
            root_->setSize(window_.size());
            window_.show();
        }
    }
    ~NotchWindowFixture()
    {
        // The view goes first, while its engine, window and inputs still exist; the collection
        // then clears what its scripts left behind.
        root_.reset();
        engine_.collectGarbage();
    }

    QQuickItem* root() const { return root_.get(); }
    QString error;

private:
    // Declared first so that it is destroyed last: the view holds a pointer to its inputs.
    NotchRootViewBinding binding_;
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

TEST_F(NowPlayingFeatureMprisTest, theTitleTaggedInTheFileMpvPlaysShowsInTheExpandedNotch)
{
    ASSERT_FALSE(busAddress.isEmpty()) << "the test session has no bus";
    const QString title = QStringLiteral("Lanterns over Larkspire");
    testing::MprisTestPlayer player(busAddress, {{title, u"The Tagged Band"_s, u"Fixtures"_s}});
    ASSERT_TRUE(player.waitUntilOnBus());
    container = std::make_unique<AppContainer>(defaults, true, folder.file(QStringLiteral("history.sqlite")), module());
    container->notchEventCoordinator();
    // The window is up before monitoring starts, so the view sees the activity arrive as it would
    // in the program.
    auto notch = std::make_unique<NotchWindowFixture>(*container);
    ASSERT_NE(notch->root(), nullptr) << notch->error.toStdString();
    viewModel().startMonitoring();
    ASSERT_TRUE(testing::waitUntil([this] { return isShown(); }, 15000));

    container->notchViewModel().expandActiveLiveActivity(NowPlayingNotchContent::contentID());
    QQuickItem* titleLine = nullptr;
    // The item is looked up afresh on each pass, because expanding can bring up another one, and
    // its text may be filled in after it appears. The last one found serves the failure message.
    ASSERT_TRUE(testing::waitUntil([&] {
        titleLine = shownItem(notch->root(), QStringLiteral("titleLine"));
        return titleLine != nullptr && titleLine->property("text").toString() == title;
    })) << (titleLine != nullptr ? titleLine->property("text").toString().toStdString() : "no title line");
    EXPECT_EQ(shownItem(notch->root(), QStringLiteral("artistLine"))->property("text").toString(), u"The Tagged Band");
    EXPECT_TRUE(container->notchViewModel().notchModel().isLiveActivityExpanded);
    // The order matters: the window's view points at the container's view model, so it has to go
    // before the container.
    notch.reset();
    container.reset();
}

} // namespace
} // namespace larkspire
