#include "App/AppContainer.h"
#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/NotchWindowSize.h"
#include "App/Onboarding/NotchOnboardingEventsHandler.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/UserDefaults.h"

#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QQuickItem>
#include <QWindow>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using testing::findItems;

// One click of the walk: the control pressed on a step's view.
struct Click {
    const char* step;
    const char* control;
};

struct Walk {
    const char* name;
    QList<Click> clicks;
};

class OnboardingDisplayTest : public ::testing::TestWithParam<Walk> {
protected:
    void SetUp() override
    {
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
        ASSERT_TRUE(launched.launch(testing::LaunchedNotchDelegate::User::firstRun));
        delegate = &launched.delegate();
    }

    NotchViewModel& viewModel() { return delegate->container().notchViewModel(); }
    NotchOnboardingEventsHandler& onboarding() { return delegate->container().onboardingHandler(); }

    // The notch has played its transitions: its body has the size the view
    // model displays and one content slot rests there.
    std::optional<QQuickItem*> restingSlot()
    {
        QQuickItem* root = delegate->window()->contentItem();
        const QList<QQuickItem*> body = findItems(root, QStringLiteral("notchBody"));
        const QList<QQuickItem*> slots = findItems(root, QStringLiteral("notchContentSlot"));
        if (body.size() != 1 || slots.size() != 1 || viewModel().engine().isProcessingQueue()
            || body.first()->size() != viewModel().displayedSize()
            || slots.first()->property("transitionProgress").toDouble() != 1
            || !slots.first()->property("activeEnd").isNull()) {
            return std::nullopt;
        }
        return slots.first();
    }

    // The control named `name` of the notch's content once it shows `step` at rest; null until then.
    // The content is drawn through a mask layer, so its items are found by name, not by what shows.
    QQuickItem* control(const QString& step, const QString& name)
    {
        const std::optional<QQuickItem*> slot = restingSlot();
        auto* view = slot ? (*slot)->property("view").value<QQuickItem*>() : nullptr;
        if (view == nullptr || view->property("step").toString() != step) {
            return nullptr;
        }
        const QList<QQuickItem*> controls = findItems(view, name);
        return controls.isEmpty() ? nullptr : controls.first();
    }

    // Presses `name` on the view of `step` once it is on screen where the press reaches it.
    // Each step has its own size, so the window is re-centred between steps: Qt
    // knows its new place before the server has moved it there.
    bool click(const QString& step, const QString& name)
    {
        QWindow* window = delegate->window();
        QQuickItem* pressed = nullptr;
        if (!TestDisplay::waitUntil([&] {
                return (pressed = control(step, name)) != nullptr
                    && TestDisplay::shownGeometry(window->winId()) == window->geometry();
            })) {
            return false;
        }
        const QPoint centre = pressed->mapToGlobal(pressed->boundingRect().center()).toPoint();
        return TestDisplay::clickOn(window->winId(), centre, 1,
            [pressed](QPoint inWindow) { return pressed->contains(pressed->mapFromScene(QPointF(inWindow))); });
    }

    testing::LaunchedNotchDelegate launched;
    AppDelegate* delegate = nullptr;
};

TEST_P(OnboardingDisplayTest, AFirstRunWalksToTheEndAndTheNotchReturnsToNormal)
{
    for (const Click& step : GetParam().clicks) {
        ASSERT_TRUE(click(QString::fromLatin1(step.step), QString::fromLatin1(step.control)))
            << "no " << step.control << " on the " << step.step << " step";
    }

    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !onboarding().isOnboardingActive(); }));
    EXPECT_TRUE(onboarding().hasSeenOnboarding());
    EXPECT_EQ(launched.defaults().value(QString::fromLatin1(NotchOnboardingEventsHandler::stepKey)), QString());
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        const NotchModel model = viewModel().notchModel();
        return model.liveActivityContent == nullptr && !model.isLiveActivityExpanded
            && delegate->window()->size() == NotchWindowSize::needed(viewModel().interactiveNotchSize());
    }));
}

INSTANTIATE_TEST_SUITE_P(Walks, OnboardingDisplayTest,
    ::testing::Values(Walk {"NextThroughEveryStep",
                          {{"first", "onboardingPrimary"}, {"second", "onboardingPrimary"},
                              {"third", "onboardingPrimary"}, {"fourth", "onboardingPrimary"}}},
        Walk {"SkipOnTheFirstStep", {{"first", "onboardingSkip"}}}),
    [](const ::testing::TestParamInfo<Walk>& walk) { return std::string(walk.param.name); });

} // namespace
} // namespace larkspire
