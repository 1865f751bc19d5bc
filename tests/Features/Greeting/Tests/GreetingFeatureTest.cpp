/*
 * Builds the whole application container over in-memory defaults and checks that the greeting
 * feature reaches every shared part it declares itself to. The tests act through the feature's own
 * settings and view model and read the outcome from the tables, the notch engine, the coordinator,
 * a monitoring reconciler or loaded QML. Each test has its own container, so a changed switch or a
 * greeted name does not carry over. Those that depend on the notch wiring ask for the event
 * coordinator first.
 */
#include "App/AppContainer.h"
#include "App/FeatureMonitoringReconciler.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/GeneralSettingsStorage.h"
#include "Features/TestFeatureModules.h"
#include "Foundation/ManualScheduler.h"

#include "../GreetingFeatureModule.h"
#include "../GreetingNotchContent.h"
#include "../GreetingSettingsStore.h"
#include "../GreetingViewModel.h"

#include "Support/ContainerMonitoringReconciler.h"
#include "Support/InMemoryUserDefaults.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The program's composition root built with the test features' module list.
class GreetingFeatureTest : public ::testing::Test {
protected:
    GreetingFeatureModule& greeting()
    {
        // The greeting module must be first in the list; casting to a reference throws
        // std::bad_cast if another type stands there.
        return dynamic_cast<GreetingFeatureModule&>(*container.features().modules().front());
    }
    std::optional<QString> liveActivityID()
    {
        const NotchContentPointer& content = container.notchViewModel().notchModel().liveActivityContent;
        // An empty notch gives no value, which compares unequal to any ID, so the function can be
        // polled before content arrives.
        return content ? std::optional(content->id()) : std::nullopt;
    }

    testing::InMemoryUserDefaults defaults;
    // Declared after the defaults it is built on, and so destroyed before them.
    AppContainer container {defaults, true, std::nullopt, testing::makeTestFeatureModules()};
};

TEST_F(GreetingFeatureTest, ItsDeclarationsJoinTheSharedTables)
{
    EXPECT_TRUE(container.features().problems().isEmpty()) << container.features().problems().join(u'\n').toStdString();
    // The table is static, so finding the feature's key in it shows that building the container
    // added it.
    EXPECT_EQ(GeneralSettingsStorage::defaultValues().value(QStringLiteral("settings.greeting.duration")),
        QVariant(qint64(2)));
    // Every store registers the whole table, the feature's keys with it.
    EXPECT_EQ(defaults.value(QStringLiteral("settings.greeting.enabled")), QVariant(true));
    EXPECT_TRUE(greeting().settings()->isGreetingEnabled.value());

    EXPECT_EQ(NotchContentPriority::keys().size(), 13);
    // The feature's row comes after the shared ones, which keep their order with focus in front.
    EXPECT_EQ(NotchContentPriority::keys().last(), GreetingNotchContent::priorityKey);
    EXPECT_EQ(NotchContentPriority::keys().first(), NotchContentPriority::Key::focus);
    EXPECT_EQ(container.features().smartModules(), QList<ModuleID> {GreetingFeatureModule::smartModuleID});
    EXPECT_EQ(container.features().qmlModules(), QStringList {QStringLiteral("Larkspire.Tests.Greeting")});
    ASSERT_EQ(container.features().settingsPages().size(), 1);
    EXPECT_EQ(container.features().settingsPages().front().resetGroup, GreetingFeatureModule::resetGroup);
}

TEST_F(GreetingFeatureTest, ItsResetGroupFollowsTheSharedOnesAndRestoresItsSettings)
{
    SettingsViewModel& settings = container.settingsViewModel();
    EXPECT_EQ(settings.resetGroups().size(), 22);
    EXPECT_EQ(settings.resetGroups().last(), GreetingFeatureModule::resetGroup);
    // Both settings first leave their defaults of true and 2, so that the reset has something to
    // restore.
    greeting().settings()->isGreetingEnabled.set(false);
    greeting().settings()->greetingDuration.set(5);
    settings.reset(GreetingFeatureModule::resetGroup);
    EXPECT_TRUE(greeting().settings()->isGreetingEnabled.value());
    EXPECT_EQ(greeting().settings()->greetingDuration.value(), 2);
}

TEST_F(GreetingFeatureTest, AGreetingReachesTheNotchThroughItsRouteWhileItsSwitchIsOn)
{
    // Called for its effect alone: the coordinator carries the route from the view model to the
    // handler. Without it no greeting would arrive, and the first check below would pass for the
    // wrong reason.
    container.notchEventCoordinator();
    const NotchEngine& engine = container.notchViewModel().engine();
    // Monitoring is started by hand and stays on, so greet() publishes both times and only the
    // switch decides the outcome.
    greeting().viewModel()->startMonitoring();
    greeting().settings()->isGreetingEnabled.set(false);
    greeting().viewModel()->greet(QStringLiteral("Ada"));
    // Switched off, the greeting sends the notch nothing at all.
    EXPECT_TRUE(engine.queuedCommands().empty() && !engine.isProcessingQueue());

    greeting().settings()->isGreetingEnabled.set(true);
    greeting().viewModel()->greet(QStringLiteral("Grace"));
    // The notch works its commands off over later turns of the event loop, so the result is polled
    // for.
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivityID() == GreetingNotchContent::contentID(); }));
    EXPECT_EQ(container.notchViewModel().notchModel().liveActivityContent->priority(), 4);
}

TEST_F(GreetingFeatureTest, ItsCandidateActionIsCarriedOutForItsModule)
{
    NotchEventCoordinator& coordinator = container.notchEventCoordinator();
    // With monitoring off greet() would return early, and the empty name below would prove nothing
    // about the module check.
    greeting().viewModel()->startMonitoring();
    CandidateEvent candidate;
    // The same action ID under another module must not reach the greeting.
    candidate.module = ModuleID::timer;
    coordinator.handleCandidateAction(QStringLiteral("say_hello"), candidate);
    EXPECT_TRUE(greeting().viewModel()->name().isEmpty());
    candidate.module = GreetingFeatureModule::smartModuleID;
    coordinator.handleCandidateAction(QStringLiteral("say_hello"), candidate);
    EXPECT_EQ(greeting().viewModel()->name(), QStringLiteral("again"));
}

TEST_F(GreetingFeatureTest, ItsMonitorRunsWithItsSwitchAndStopsAtTermination)
{
    ManualScheduler clock;
    // The manual clock lets the test choose when the reconciler's deferred work runs.
    FeatureMonitoringReconciler reconciler(testing::containerReconcilerDependencies(container, clock));
    GreetingViewModel& viewModel = *greeting().viewModel();
    // The switch is on by default, so observing starts the monitor at once, without a turn of the
    // clock.
    reconciler.observeFeatureMonitoringChanges();
    EXPECT_TRUE(viewModel.isMonitoring());

    greeting().settings()->isGreetingEnabled.set(false);
    EXPECT_TRUE(viewModel.isMonitoring()); // acted on at a later turn
    clock.runUntilIdle();
    EXPECT_FALSE(viewModel.isMonitoring());

    greeting().settings()->isGreetingEnabled.set(true);
    clock.runUntilIdle();
    EXPECT_TRUE(viewModel.isMonitoring());
    // Termination stops the monitor directly, although its switch is still on and the clock does
    // not run.
    reconciler.stopFeatureMonitors();
    EXPECT_FALSE(viewModel.isMonitoring());
}

TEST_F(GreetingFeatureTest, ItsViewsLoadWithoutWarnings)
{
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // Connected before anything loads, so that warnings from both views are collected.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    GreetingViewModel& viewModel = *greeting().viewModel();
    viewModel.startMonitoring();
    // Greeted before the view exists, so the label has to take the name from the model's current
    // state.
    viewModel.greet(QStringLiteral("Ada"));

    // The content is a temporary; its description refers to the view model, which lives on in the
    // module.
    const NotchViewDescription view = GreetingNotchContent(viewModel, defaults).makeView();
    QQmlComponent compact(&engine, view.component);
    std::unique_ptr<QObject> item(
        compact.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(view.model.data())}}));
    ASSERT_NE(item, nullptr) << compact.errorString().toStdString();
    const auto* label = item->findChild<QObject*>(QStringLiteral("greetingLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Hello, Ada"));

    QQmlComponent page(&engine, container.features().settingsPages().front().page);
    std::unique_ptr<QObject> pageItem(page.create());
    ASSERT_NE(pageItem, nullptr) << page.errorString().toStdString();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

} // namespace
} // namespace larkspire
