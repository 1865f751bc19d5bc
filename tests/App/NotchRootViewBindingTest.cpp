/*
 * Loads the real QML root view on top of a binding and checks that application settings, the
 * fullscreen state and the drop destination arrive at the properties the view draws from. Most
 * tests write a setting and read the QML property straight afterwards, with no event loop in
 * between, so the path from store through binding and inputs to the view has to work
 * synchronously. The stroke test at the end loads no view and builds its own view model on a
 * manual clock.
 */
#include "App/NotchRootViewBinding.h"

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Shared/NotchSurface/NotchDropDestination.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Core/Notch/TestNotchContent.h"
#include "Foundation/ManualScheduler.h"
#include "Support/TemporaryFolder.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

class NotchRootViewBindingTest : public ::testing::Test {
protected:
    // The order matters: the engine needs the import paths before it can resolve the module, and
    // the binding must exist before the view because its inputs are handed over as an initial
    // property.
    void SetUp() override
    {
        QmlModuleImports::addTo(engine);
        // The callback reads the fixture's flag each time it is asked, so tests switch fullscreen
        // by assigning to it.
        binding = std::make_unique<NotchRootViewBinding>(settings(), viewModel(), [this] { return fullscreen; });
        QQmlComponent component(&engine,
            QmlModuleImports::url(QStringLiteral("Larkspire.NotchSurface"), QStringLiteral("NotchRootView.qml")));
        // Both objects are passed at creation, so the view's own bindings find them on their first
        // evaluation.
        root.reset(component.createWithInitialProperties(
            {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&viewModel()))},
                {QStringLiteral("inputs"), QVariant::fromValue(&binding->inputs())}}));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use root
        // without a check.
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    }

    ApplicationSettingsStore& settings() { return container.settingsViewModel().application(); }
    NotchViewModel& viewModel() { return container.notchViewModel(); }
    // Finds the surface by its QML object name. If there is none, the invalid QVariant turns into
    // an empty string or 0 in the comparisons instead of a null dereference.
    QVariant surfaceValue(const char* property) const
    {
        const auto* surface = root->findChild<QObject*>(QStringLiteral("notchSurface"));
        return surface != nullptr ? surface->property(property) : QVariant();
    }

    testing::TemporaryFolder folder;
    FileUserDefaults defaults {folder.file(QStringLiteral("defaults.json")), {}};
    AppContainer container {defaults, true, folder.file(QStringLiteral("history.sqlite"))};
    QQmlEngine engine;
    // Outlives the view bound to its inputs.
    std::unique_ptr<NotchRootViewBinding> binding;
    // Declared after the engine and the binding, and therefore destroyed before both.
    std::unique_ptr<QObject> root;
    bool fullscreen = false;
};

TEST_F(NotchRootViewBindingTest, TheSurfaceStartsWithTheStoredSettings)
{
    // Compared with the store's current values, not with literals, so a changed default does not
    // break the test.
    EXPECT_EQ(surfaceValue("style").toString(), rawValue(settings().notchBackgroundStyle.value()));
    EXPECT_DOUBLE_EQ(surfaceValue("strokeWidth").toDouble(), settings().notchStrokeWidth.value());
    EXPECT_DOUBLE_EQ(surfaceValue("glassTint").toDouble(), settings().notchGlassTint.value());
}

TEST_F(NotchRootViewBindingTest, WrittenSettingsReachTheDrawnSurfaceAtOnce)
{
    settings().notchBackgroundStyle.set(NotchBackgroundStyle::glass);
    EXPECT_EQ(surfaceValue("style").toString(), QStringLiteral("glass"));
    settings().notchGlassTint.set(0.75);
    EXPECT_DOUBLE_EQ(surfaceValue("glassTint").toDouble(), 0.75);
    settings().notchStrokeWidth.set(2.5);
    EXPECT_DOUBLE_EQ(surfaceValue("strokeWidth").toDouble(), 2.5);
    settings().notchStrokeOpacity.set(0.5);
    // The stroke's opacity and its two switches are read from the root view; the style, width and
    // tint above come from the surface inside it.
    EXPECT_DOUBLE_EQ(root->property("strokeOpacity").toDouble(), 0.5);
    settings().isShowNotchStrokeEnabled.set(false);
    EXPECT_FALSE(root->property("isShowNotchStrokeEnabled").toBool());
    settings().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_TRUE(root->property("isDefaultActivityStrokeEnabled").toBool());
}

TEST_F(NotchRootViewBindingTest, TheNotchWidthSettingReMeasuresTheNotch)
{
    // Measures once first, so that the width noted next belongs to the current setting.
    viewModel().updateDimensions();
    const double before = viewModel().notchModel().baseWidth;
    settings().notchWidth.set(settings().notchWidth.value() + 12);
    // Asks for more than half of the 12 added, without fixing the exact result: a base of 190
    // would have to end above 196. No second updateDimensions() is called, so the setting itself
    // must trigger the measuring.
    EXPECT_GT(viewModel().notchModel().baseWidth, before + 6);
}

TEST_F(NotchRootViewBindingTest, AnEmptyNotchHidesOverFullscreenOnlyWhenAsked)
{
    fullscreen = true;
    // The binding is told to ask again, since changing the flag alone notifies nobody.
    binding->refreshFullscreenHiding();
    EXPECT_FALSE(root->property("isHiddenInFullscreen").toBool());
    // The setting needs no such call: writing it is enough to hide the notch, as fullscreen is
    // already known.
    settings().isDynamicIslandHiddenInFullscreenEnabled.set(true);
    EXPECT_TRUE(root->property("isHiddenInFullscreen").toBool());
    fullscreen = false;
    binding->refreshFullscreenHiding();
    EXPECT_FALSE(root->property("isHiddenInFullscreen").toBool());
}

TEST_F(NotchRootViewBindingTest, TheDropDestinationHandedToTheInputsReachesTheOverlay)
{
    const auto* overlay = root->property("dropOverlay").value<QObject*>();
    ASSERT_NE(overlay, nullptr);
    // The overlay exists from the start but has no destination until one is handed to the inputs.
    EXPECT_EQ(overlay->property("destination").value<QObject*>(), nullptr);
    NotchDropDestination destination(container.settingsViewModel().mediaAndFiles(), [] { return nullptr; });
    binding->inputs().setDropDestination(&destination);
    EXPECT_EQ(overlay->property("destination").value<QObject*>(), &destination);
}

// A view model on the test clock, so the engine's transitions run when the test says.
TEST(NotchRootViewBindingStrokeTest, ANewDisplayedItemTakesOverTheStrokeButAnUpdateOfTheSameDoesNot)
{
    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")));
    ManualScheduler clock;
    NotificationCenter notifications;
    NotchViewModel viewModel(
        container.settingsViewModel().notchSettings(), clock, defaults, notifications,
        [](const NotchSettingsProviding&) { return NotchScreenMetrics {1440, 0, std::nullopt}; }, [] { return false; });
    // Nothing calls the binding after this line; it only has to stay alive while the items are
    // shown.
    NotchRootViewBinding binding(container.settingsViewModel().application(), viewModel, [] { return false; });
    // Sends an item and runs the clock until the engine's queue is done, so that the checks see a
    // finished transition.
    const auto show = [&](const QString& id, QColor stroke, int priority) {
        viewModel.send(NotchState::showLiveActivity(
            testing::makeContent({.id = id, .priority = priority, .strokeColor = stroke})));
        while (viewModel.engine().isProcessingQueue() && clock.runNext()) {
        }
    };

    show(QStringLiteral("first"), Qt::red, 0);
    EXPECT_EQ(viewModel.cachedStrokeColor(), QColor(Qt::red));
    show(QStringLiteral("first"), Qt::green, 0); // the same item, updated
    // Still red although the update carries green: the id did not change, so the colour taken at
    // first display is kept.
    EXPECT_EQ(viewModel.cachedStrokeColor(), QColor(Qt::red));
    // Priority 10 beats 0, so "second" replaces "first" on display and its blue is taken over.
    show(QStringLiteral("second"), Qt::blue, 10);
    EXPECT_EQ(viewModel.displayedContentID(), QStringLiteral("second"));
    EXPECT_EQ(viewModel.cachedStrokeColor(), QColor(Qt::blue));
}

} // namespace
} // namespace larkspire
