/*
 * Runs the Focus feature inside the real container and checks what reaches the notch model. A
 * change enters through the manager's report() or directly through the events handler, which sends
 * commands to the notch; the live activity and the temporary notice are separate slots there.
 * Commands are worked off through a queue, so tests wait for a slot to change, or for the queue to
 * drain when nothing should appear. Later tests load the QML views and exercise the settings page
 * model.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"

#include "Features/Focus/DoNotDisturbManager.h"
#include "Features/Focus/FocusFeatureModule.h"
#include "Features/Focus/FocusNotchContent.h"
#include "Features/Focus/FocusSettingsModel.h"
#include "Features/Focus/FocusViewModel.h"
#include "Features/Focus/NotchFocusEventsHandler.h"

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Filled with push_back because the list holds unique_ptr elements, which an initializer list
// can't move from.
FeatureModuleList focusModules()
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<FocusFeatureModule>());
    return modules;
}

// The program's composition root with the Focus feature, its monitoring switched on by hand.
class FocusFeatureTest : public ::testing::Test {
protected:
    FocusFeatureTest()
    {
        container.notchEventCoordinator();
        focus().viewModel()->setMonitoringRequested(true);
    }

    // Relies on focusModules() supplying a single module. The cast is to a reference, so another
    // type in front throws instead of yielding null.
    FocusFeatureModule& focus() { return dynamic_cast<FocusFeatureModule&>(*container.features().modules().front()); }
    ConnectivitySettingsStore& connectivity() { return container.settingsViewModel().connectivity(); }
    const NotchModel& model() { return container.notchViewModel().notchModel(); }
    // Empty content gives an empty string, so waiting for QString() means waiting until the slot
    // is empty.
    static QString idOf(const NotchContentPointer& content) { return content ? content->id() : QString(); }

    // Takes the whole path from the manager onwards, whereas tests that call handleFocus() start
    // at the handler.
    void switchFocus(bool on, const char* identifier = "com.apple.focus.work")
    {
        focus().manager()->report({QString::fromLatin1(identifier), std::nullopt}, on);
    }
    // Processes events while polling and returns as soon as the id matches, or false after five
    // seconds.
    bool waitForLiveActivity(const QString& id)
    {
        return QTest::qWaitFor([&] { return idOf(model().liveActivityContent) == id; }, 5000);
    }
    bool waitForNotice(const QString& id)
    {
        return QTest::qWaitFor([&] { return idOf(model().temporaryNotificationContent) == id; }, 5000);
    }
    // The handler sends what it shows at once: until the notch has shown what was sent.
    bool waitUntilTheNotchIsIdle()
    {
        const NotchEngine& engine = container.notchViewModel().engine();
        // Both conditions are needed: the queue can be empty while the last command taken from it
        // is still being carried out.
        return QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }, 5000);
    }

    // Declared before the container, which takes it in its initialiser and has to be destroyed
    // first.
    testing::InMemoryUserDefaults defaults;
    AppContainer container {defaults, true, std::nullopt, focusModules()};
};

TEST_F(FocusFeatureTest, FocusOnShowsTheLiveActivityAndOffShowsTheNotice)
{
    switchFocus(true);
    ASSERT_TRUE(waitForLiveActivity(FocusNotchContent::onID()));
    const auto& on = dynamic_cast<const FocusNotchContent&>(*model().liveActivityContent);
    EXPECT_EQ(on.focusModeType(), FocusModeType::work);
    EXPECT_EQ(on.priority(), 1);
    // For a base of 190 by 38 the compact form is 65 wider, and the expanded one 140 wider and 60
    // higher. The Dynamic Island forms add 30 to the width, then 180 and 50.
    EXPECT_EQ(on.size(190, 38), QSizeF(255, 38));
    EXPECT_EQ(on.expandedSize(190, 38), QSizeF(330, 98));
    EXPECT_EQ(on.dynamicIslandSize(190, 38), QSizeF(220, 38));
    EXPECT_EQ(on.expandedDynamicIslandSize(190, 38), QSizeF(370, 88));
    EXPECT_EQ(focus().handler()->lastShownFocusMode(), FocusModeType::work);

    switchFocus(false);
    ASSERT_TRUE(waitForNotice(FocusNotchContent::offID()));
    // The notice and the live activity sit in different slots, so the appearance of one doesn't
    // prove that the other has gone.
    EXPECT_TRUE(waitForLiveActivity(QString()));
    EXPECT_EQ(focus().handler()->lastShownFocusMode(), std::nullopt);
    // Linux desktops without a settings page of their own give the notice no link.
    EXPECT_FALSE(model().temporaryNotificationContent->windowLink());
}

TEST_F(FocusFeatureTest, WithAutoHideTheSameModeIsAnnouncedOnlyOnce)
{
    // With auto-hide on, switching Focus on fills the temporary notice slot instead of the live
    // activity.
    connectivity().isFocusOnAutoHideEnabled.set(true);
    NotchFocusEventsHandler& handler = *focus().handler();
    handler.handleFocus(FocusEvent::on(FocusModeType::work));
    ASSERT_TRUE(waitForNotice(FocusNotchContent::onID()));
    // Hidden by hand, so the test needn't wait out the duration and a repeated announcement would
    // be visible in the empty slot.
    container.notchViewModel().send(NotchState::hideTemporaryNotification(FocusNotchContent::onID()));
    ASSERT_TRUE(waitForNotice(QString()));

    handler.handleFocus(FocusEvent::on(FocusModeType::work));
    // Absence can't be waited for directly; once the queue is drained, an empty slot means the
    // repeat showed nothing.
    ASSERT_TRUE(waitUntilTheNotchIsIdle());
    EXPECT_EQ(idOf(model().temporaryNotificationContent), QString());
    handler.handleFocus(FocusEvent::on(FocusModeType::sleep));
    ASSERT_TRUE(waitForNotice(FocusNotchContent::onID()));

    // Off while the auto-hide notice shows: it goes at once and the off notice follows.
    connectivity().isFocusOffTemporaryActivityEnabled.set(false);
    // The off notice was disabled just above, so the slot should end up empty rather than hold the
    // off content.
    handler.handleFocus(FocusEvent::off(FocusModeType::sleep));
    EXPECT_TRUE(waitForNotice(QString()));
}

TEST_F(FocusFeatureTest, SwitchedOffTheActivityShowsNothingAndKeepsTheLastMode)
{
    NotchFocusEventsHandler& handler = *focus().handler();
    handler.handleFocus(FocusEvent::on(FocusModeType::gaming));
    ASSERT_TRUE(waitForLiveActivity(FocusNotchContent::onID()));
    connectivity().isFocusLiveActivityEnabled.set(false);
    // The settings observation hides it at once.
    ASSERT_TRUE(waitForLiveActivity(QString()));
    handler.handleFocus(FocusEvent::on(FocusModeType::work));
    ASSERT_TRUE(waitUntilTheNotchIsIdle());
    EXPECT_EQ(idOf(model().liveActivityContent), QString());
    // The work event was handled but not shown, so the remembered mode is still gaming: it records
    // what was displayed, not what was reported.
    EXPECT_EQ(handler.lastShownFocusMode(), FocusModeType::gaming);
}

TEST_F(FocusFeatureTest, TheStrokeFollowsTheActivityStrokeSetting)
{
    SettingsViewModel& settings = container.settingsViewModel();
    focus().handler()->handleFocus(FocusEvent::on(FocusModeType::gaming));
    ASSERT_TRUE(waitForLiveActivity(FocusNotchContent::onID()));
    // The same item is kept through both settings, which shows that its stroke follows the setting
    // after creation.
    const NotchContentPointer item = model().liveActivityContent;
    settings.application().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_EQ(item->strokeColor(), QColor::fromRgbF(1, 1, 1, 0.2F));
    settings.application().isDefaultActivityStrokeEnabled.set(false);
    QColor tint = FocusModes::builtInTint(FocusModeType::gaming);
    // The mode's own tint is used at 30 percent opacity, against white at 20 percent with the
    // default stroke.
    tint.setAlphaF(0.3F);
    EXPECT_EQ(item->strokeColor(), tint);
}

TEST_F(FocusFeatureTest, TheNoticeLastsItsDurationTimesTheScale)
{
    // One second times 1.5 gives 1.5 seconds on screen.
    defaults.setValue(QStringLiteral("settings.temporary.durationScale"), 1.5);
    connectivity().focusOffTemporaryActivityDuration.set(1);
    focus().handler()->handleFocus(FocusEvent::off(FocusModeType::work));
    ASSERT_TRUE(waitForNotice(FocusNotchContent::offID()));
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(waitForNotice(QString()));
    // The timer starts only after polling has seen the notice, so it measures slightly less than
    // 1500 ms; the bound leaves 100 ms for that.
    EXPECT_GE(shown.elapsed(), 1400);
}

TEST_F(FocusFeatureTest, ItsViewsAndSettingsPageLoadWithoutWarnings)
{
    // Declared first so that it is destroyed after the components and items created with it.
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // Collects warnings such as failed bindings, which don't stop a component from loading and
    // would otherwise go unnoticed.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    QmlModuleImports::addTo(engine);
    switchFocus(true, "com.apple.focus.sleep");
    ASSERT_TRUE(waitForLiveActivity(FocusNotchContent::onID()));
    const NotchContentPointer on = model().liveActivityContent;
    // Built directly, without passing through the notch, so both contents can be loaded side by
    // side.
    const FocusOffNotchContent off(container.settingsViewModel(), FocusModeType::reading, *focus().presenter(), {});

    // Returns the item as a unique_ptr because the caller owns what the component creates. A
    // failed load is recorded but doesn't end the test.
    const auto load = [&engine](const NotchViewDescription& view) {
        QQmlComponent component(&engine, view.component);
        QVariantMap properties = view.properties;
        // Set as an initial property so that bindings find the model on their first evaluation.
        properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        std::unique_ptr<QObject> item(component.createWithInitialProperties(properties));
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        return item;
    };
    const auto text = [](const std::unique_ptr<QObject>& item, const char* name) {
        const auto* child = item ? item->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
        return child ? child->property("text").toString() : QStringLiteral("<none>");
    };
    const auto onCompact = load(on->makeView());
    EXPECT_EQ(text(onCompact, "focusStatusTitle"), QStringLiteral("On"));
    const auto onExpanded = load(on->makeExpandedView());
    EXPECT_EQ(text(onExpanded, "focusTitle"), QStringLiteral("Sleep"));
    EXPECT_EQ(text(onExpanded, "focusStateWord"), QStringLiteral("On"));
    const auto offExpanded = load(off.makeExpandedView());
    EXPECT_EQ(text(offExpanded, "focusTitle"), QStringLiteral("Reading"));
    EXPECT_EQ(text(offExpanded, "focusStateWord"), QStringLiteral("Off"));
    const auto offCompact = load(off.makeView());
    EXPECT_NE(offCompact, nullptr);

    QQmlComponent page(&engine, container.features().settingsPages().front().page);
    std::unique_ptr<QObject> pageItem(page.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(focus().settingsModel()))}}));
    ASSERT_NE(pageItem, nullptr) << page.errorString().toStdString();
    // The streamed message is evaluated only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

TEST_F(FocusFeatureTest, TheSettingsPageModelWritesWholeSecondsAndSaysWhatIsFollowed)
{
    FocusSettingsModel& page = *focus().settingsModel();
    // Durations are rounded to whole seconds, 3.6 to 4, and limited at the top, so the 9 below is
    // stored as 5.
    page.setOnDuration(3.6);
    EXPECT_EQ(connectivity().focusOnTemporaryActivityDuration.value(), 4);
    page.setOffDuration(9);
    EXPECT_EQ(connectivity().focusOffTemporaryActivityDuration.value(), 5);
    page.setAppearanceStyle(QStringLiteral("standard"));
    EXPECT_EQ(connectivity().focusAppearanceStyle.value(), FocusAppearanceStyle::standard);
    // An unknown style is ignored and the one set before stays.
    page.setAppearanceStyle(QStringLiteral("nonsense"));
    EXPECT_EQ(page.appearanceStyle(), QStringLiteral("standard"));
    // Under the tests the inactive switch is followed: nothing, and no Focus records here.
    EXPECT_EQ(page.followedSource(), QString());
    EXPECT_FALSE(page.hasSystemFocusRecords());
}

} // namespace
} // namespace larkspire
