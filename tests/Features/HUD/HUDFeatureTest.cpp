/*
 * Runs the HUD module inside a real AppContainer, with fake keys, sound and backlight beneath it,
 * and checks the way from a key press or a settings change to what the notch and the settings page
 * show. A press goes from the fake tap to the monitor, whose event ends as a temporary
 * notification in the notch model, where shownHud() picks it up. The tests that expect a HUD on
 * screen first ask the container for its event coordinator and start monitoring, and press keys
 * after that. Settings are changed through the module's own store, so the same objects serve the
 * tap, the notch and the page.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Features/HUD/HUDSettingsStore.h"
#include "Features/HUD/HardwareHUDMonitor.h"
#include "Features/HUD/HudNotchContent.h"

#include "HudTestPlatform.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/WindowRoutedSettingsPage.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The factory lambda keeps a reference to the platform, so the platform has to outlive the modules
// made here. The flag the module passes to the factory is ignored.
FeatureModuleList hudModule(testing::HudTestPlatform& platform)
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<HUDFeatureModule>([&platform](bool) { return platform.make(); }));
    return modules;
}

// The program's composition root with the HUD over fake platform services.
class HUDFeatureTest : public ::testing::Test {
protected:
    // The list from hudModule() holds one module, so the front one is the HUD. The cast is to a
    // reference: a module of another type would throw std::bad_cast rather than give null.
    HUDFeatureModule& hud() { return dynamic_cast<HUDFeatureModule&>(*container.features().modules().front()); }
    // The HUD item on screen once the engine has shown it; null when nothing is shown.
    const HudNotchContent* shownHud()
    {
        // Waiting runs the event loop, which lets queued work of the engine proceed, and gives up
        // after Qt's default of five seconds.
        if (!QTest::qWaitFor(
                [this] { return container.notchViewModel().notchModel().temporaryNotificationContent != nullptr; })) {
            return nullptr;
        }
        // Content of another type also gives null here, so callers check the result before they
        // read from it.
        return dynamic_cast<const HudNotchContent*>(
            container.notchViewModel().notchModel().temporaryNotificationContent.get());
    }

    // Declaration order matters: the container is built from the defaults and the platform, so
    // both come before it and are destroyed after it.
    testing::InMemoryUserDefaults defaults;
    testing::HudTestPlatform platform;
    AppContainer container {defaults, true, std::nullopt, hudModule(platform)};
};

TEST_F(HUDFeatureTest, ItJoinsWithoutProblemsAndResetsTheSharedHudGroup)
{
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    ASSERT_EQ(container.features().settingsPages().size(), 1);
    EXPECT_EQ(container.features().settingsPages().front().resetGroup, SettingsViewModel::ResetGroup::hud);
    // The style is first moved off its default, so that the return to compact can come only from
    // the reset.
    hud().settings()->hudStyle.set(HudStyle::minimal);
    container.settingsViewModel().reset(SettingsViewModel::ResetGroup::hud);
    EXPECT_EQ(hud().settings()->hudStyle.value(), HudStyle::compact);
}

TEST_F(HUDFeatureTest, TheSwitchesDecideWhichKeysAreTaken)
{
    // The test does not start monitoring: the switches reach the tap's configuration without it,
    // both when the container is built and when a switch changes later.
    EXPECT_EQ(platform.keys->configuration(), (MediaKeyTapConfiguration {true, true}));
    hud().settings()->isVolumeHUDEnabled.set(false);
    EXPECT_EQ(platform.keys->configuration(), (MediaKeyTapConfiguration {false, true}));
}

TEST_F(HUDFeatureTest, AKeyPressShowsTheHudForItsDurationTimesTheScale)
{
    // The returned coordinator is not used; the call is made so that it exists before the first
    // event.
    container.notchEventCoordinator();
    hud().monitor()->startMonitoring();
    hud().settings()->volumeHUDDuration.set(2);
    // The scale is written straight to the defaults under its key and multiplies the HUD's own
    // duration: 2 s times 1.5 gives the 3.0 expected below.
    defaults.setValue(QStringLiteral("settings.temporary.durationScale"), 1.5);
    platform.keys->press(MediaKey::volumeUp);
    const HudNotchContent* content = shownHud();
    ASSERT_NE(content, nullptr);
    // The fake output starts at 0.5 and a normal step is 1/16, so the volume becomes 0.5625, shown
    // as 56.
    EXPECT_EQ(content->level(), 56);
    EXPECT_EQ(content->text(), QStringLiteral("Speakers"));
    EXPECT_EQ(container.notchViewModel().engine().currentTemporaryNotificationDuration(), 3.0);
}

TEST_F(HUDFeatureTest, ASwitchedOffHudShowsNothingWhileTheOtherStillShows)
{
    container.notchEventCoordinator();
    hud().monitor()->startMonitoring();
    hud().settings()->isVolumeHUDEnabled.set(false);
    // The event of a switched-off HUD is dropped by the handler.
    hud().monitor()->handleVolumeKey(MediaKeyDirection::up, MediaKeyGranularity::normal, false);
    // Nothing queued and nothing being processed shows that the event was dropped, without waiting
    // for a HUD that should not come.
    const NotchEngine& engine = container.notchViewModel().engine();
    EXPECT_TRUE(engine.queuedCommands().empty() && !engine.isProcessingQueue());
    platform.keys->press(MediaKey::brightnessDown);
    const HudNotchContent* content = shownHud();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->kind(), HudPresentationKind::brightness);
    EXPECT_EQ(content->text(), QStringLiteral("Display"));
}

TEST_F(HUDFeatureTest, TheNeutralActivityStrokeWinsOverTheColouredOutline)
{
    ApplicationSettingsStore& application = container.settingsViewModel().application();
    // The content is given a pointer to the application settings and looks at them each time the
    // colour is asked for: the same const object changes its answer once the setting is on.
    const HudNotchContent coloured(
        HudPresentationKind::volume, 80, std::nullopt, {.usesColoredLevelStroke = true}, &application);
    const QColor neutral = QColor::fromRgbF(1, 1, 1, 0.2f);
    EXPECT_NE(coloured.strokeColor(), neutral);
    application.isDefaultActivityStrokeEnabled.set(true);
    EXPECT_EQ(coloured.strokeColor(), neutral);
}

TEST_F(HUDFeatureTest, ItsSettingsPageBindsTheStoreAndDimsWhatAnOffHudDoesNotUse)
{
    QQmlEngine engine;
    // The import paths have to be on the engine before the component loads, or the page's modules
    // would not be found.
    QmlModuleImports::addTo(engine);
    // These two settings are changed before the page exists, so the first group of checks covers
    // its initial state; the later changes test that its bindings follow.
    hud().settings()->isBrightnessHUDEnabled.set(false);
    hud().settings()->hudStyle.set(HudStyle::expandedDetailed);
    const testing::WindowRoutedSettingsPage routed(container, SettingsSection::hud);
    QQmlComponent component(&engine, routed.content.url);
    // Declared after the engine and the component, the page is destroyed before them. Creation
    // gives null when the QML has errors, and the assertion then prints them.
    std::unique_ptr<QObject> page(component.createWithInitialProperties(routed.content.properties));
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    // The search goes by objectName through the whole tree below the page and gives null when no
    // item has the name.
    const auto find = [&page](const char* name) { return page->findChild<QQuickItem*>(QLatin1String(name)); };
    ASSERT_NE(find("settings.general.hud.brightness.duration"), nullptr);
    EXPECT_FALSE(find("settings.general.hud.brightness.duration")->isEnabled());
    EXPECT_TRUE(find("settings.general.hud.volume.duration")->isEnabled());
    // The expanded styles draw a bar whatever the indicator style: no indicator row.
    EXPECT_FALSE(find("settings.general.hud.indicatorStyle")->isVisible());
    EXPECT_NE(find("settings.hud.style.title.expanded"), nullptr);
    // The fake backlight exists, so the page does not say it is missing.
    EXPECT_FALSE(find("brightnessUnavailable")->isVisible());

    // With this both HUDs are off, and the sound row, which belongs to the volume HUD, is dimmed
    // on the page already open.
    hud().settings()->isVolumeHUDEnabled.set(false);
    EXPECT_FALSE(find("settings.general.hud.volumeFeedbackSound")->isEnabled());
    hud().settings()->setLayoutType(QStringLiteral("compact"));
    EXPECT_TRUE(find("settings.general.hud.indicatorStyle")->isVisible());

    // The window's application settings reach the page: the neutral activity stroke holds the coloured outline.
    EXPECT_TRUE(find("settings.general.hud.coloredStroke")->isEnabled());
    container.settingsViewModel().application().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find("settings.general.hud.coloredStroke")->isEnabled(); }));
}

} // namespace
} // namespace larkspire
