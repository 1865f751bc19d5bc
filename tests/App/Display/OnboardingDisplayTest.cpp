#include "App/AppContainer.h"
#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/NotchWindowSize.h"
#include "App/Onboarding/NotchOnboardingEventsHandler.h"
#include "Core/Keychain/KeychainVault.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"

#include "Core/Keychain/SecretServiceSession.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <csignal>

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

const QList<Click> nextThroughEveryStep {{"first", "onboardingPrimary"}, {"second", "onboardingPrimary"},
    {"third", "onboardingPrimary"}, {"fourth", "onboardingPrimary"}};

class OnboardingDisplay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason(); }

    [[nodiscard]] bool launchFirstRun()
    {
        if (!launched.launch(testing::LaunchedNotchDelegate::User::firstRun)) {
            return false;
        }
        delegate = &launched.delegate();
        return true;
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

    // The notch's content once it shows `step` at rest; null until then.
    QQuickItem* restingView(const QString& step)
    {
        const std::optional<QQuickItem*> slot = restingSlot();
        auto* view = slot ? (*slot)->property("view").value<QQuickItem*>() : nullptr;
        return view != nullptr && view->property("step").toString() == step ? view : nullptr;
    }

    // The control named `name` of the notch's content once it shows `step` at rest; null until then.
    // The content is drawn through a mask layer, so its items are found by name, not by what shows.
    QQuickItem* control(const QString& step, const QString& name)
    {
        QQuickItem* view = restingView(step);
        if (view == nullptr) {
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

    void walk(const QList<Click>& clicks)
    {
        for (const Click& step : clicks) {
            ASSERT_TRUE(click(QString::fromLatin1(step.step), QString::fromLatin1(step.control)))
                << "no " << step.control << " on the " << step.step << " step";
        }
    }

    void expectTheWalkEnded()
    {
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return !onboarding().isOnboardingActive(); }));
        EXPECT_TRUE(onboarding().hasSeenOnboarding());
        EXPECT_EQ(launched.defaults().value(QString::fromLatin1(NotchOnboardingEventsHandler::stepKey)), QString());
        // The home pages are back in the notch, collapsed.
        EXPECT_TRUE(TestDisplay::waitUntil([&] {
            const NotchModel model = viewModel().notchModel();
            return model.liveActivityContent != nullptr && model.liveActivityContent->id() == u"home.active"
                && !model.isLiveActivityExpanded
                && delegate->window()->size() == NotchWindowSize::needed(viewModel().interactiveNotchSize());
        }));
    }

    testing::LaunchedNotchDelegate launched;
    AppDelegate* delegate = nullptr;
};

class OnboardingDisplayTest : public OnboardingDisplay, public ::testing::WithParamInterface<Walk> { };

TEST_P(OnboardingDisplayTest, AFirstRunWalksToTheEndAndTheNotchReturnsToNormal)
{
    ASSERT_TRUE(launchFirstRun());
    walk(GetParam().clicks);
    expectTheWalkEnded();
}

INSTANTIATE_TEST_SUITE_P(Walks, OnboardingDisplayTest,
    ::testing::Values(Walk {"NextThroughEveryStep", nextThroughEveryStep},
        Walk {"SkipOnTheFirstStep", {{"first", "onboardingSkip"}}}),
    [](const ::testing::TestParamInfo<Walk>& walk) { return std::string(walk.param.name); });

// Where the notch is narrow (a screen of few points: "double/" and "narrow/"
// run it at two and one and a half times), every step's title still shows
// whole on its one line, inside the notch.
class OnboardingScreenDensityDisplayTest : public OnboardingDisplay {
protected:
    // Presses `name` on the view of `step`, where the X server counts pixels, not points.
    bool clickInPixels(const QString& step, const QString& name)
    {
        QWindow* window = delegate->window();
        const qreal ratio = window->devicePixelRatio();
        QQuickItem* pressed = nullptr;
        if (!TestDisplay::waitUntil([&] {
                const QRect frame = window->geometry();
                return (pressed = control(step, name)) != nullptr
                    && TestDisplay::shownGeometry(window->winId())
                    == QRect((QPointF(frame.topLeft()) * ratio).toPoint(), (QSizeF(frame.size()) * ratio).toSize());
            })) {
            return false;
        }
        const QPoint centre = (pressed->mapToGlobal(pressed->boundingRect().center()) * ratio).toPoint();
        return TestDisplay::run(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())})
            && TestDisplay::waitUntil([&] { return TestDisplay::windowUnderPointer() == window->winId(); })
            && TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    }
};

TEST_F(OnboardingScreenDensityDisplayTest, EveryStepsTitleShowsWholeInsideTheNotch)
{
    ASSERT_TRUE(launchFirstRun());
    const std::pair<const char*, const char*> nextSteps[]
        = {{"first", "second"}, {"second", "third"}, {"third", "fourth"}};
    for (const auto& [from, step] : nextSteps) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(clickInPixels(QString::fromLatin1(from), QStringLiteral("onboardingPrimary")));
        QQuickItem* title = nullptr;
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            QQuickItem* view = restingView(QString::fromLatin1(step));
            if (view == nullptr) {
                return false;
            }
            for (QQuickItem* shown : findItems(view, QStringLiteral("onboardingStepTitle"))) {
                if (shown->isVisible()) {
                    title = shown;
                }
            }
            return title != nullptr;
        }));
        EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
        EXPECT_LE(title->property("contentWidth").toReal(), title->width() + 0.5);
        const QList<QQuickItem*> body = findItems(delegate->window()->contentItem(), QStringLiteral("notchBody"));
        ASSERT_EQ(body.size(), 1);
        const QRectF shown = title->mapRectToItem(body.first(), QRectF(0, 0, title->width(), title->height()));
        EXPECT_TRUE(QRectF(QPointF(), body.first()->size()).contains(shown));
    }
}

// The animation a step shows, and how it plays: once, resting on its last
// frame; or in a loop, which may pass through an undrawn frame on its way back.
struct StepAnimation {
    const char* step;
    const char* item;
    bool playsOnce;
    bool undrawsInItsLoop;
};

// The walk-through's animations as the program draws them, by the software renderer.
class NotchOnboardingSoftwareOnlyDisplayTest : public OnboardingDisplay {
protected:
    // The animation named `name` that `step` shows, once the step rests.
    QQuickItem* shownAnimation(const QString& step, const QString& name)
    {
        QQuickItem* view = restingView(step);
        if (view == nullptr) {
            return nullptr;
        }
        for (QQuickItem* animation : findItems(view, name)) {
            if (animation->isVisible()) {
                return animation;
            }
        }
        return nullptr;
    }

    // What the window shows of `animation` spans at least half its box each way:
    // a blank box or a lone dot does not.
    static bool isDrawnWhole(const QQuickItem* animation)
    {
        const QRect box(animation->mapToScene(QPointF(0, 0)).toPoint(), animation->size().toSize());
        const QWindow* window = animation->window();
        const QImage shown
            = window->screen()->grabWindow(window->winId(), box.x(), box.y(), box.width(), box.height()).toImage();
        QRect drawn;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (qGray(shown.pixel(x, y)) > 60) {
                    drawn |= QRect(x, y, 1, 1);
                }
            }
        }
        return drawn.width() * 2 >= box.width() && drawn.height() * 2 >= box.height();
    }
};

const QList<StepAnimation> stepAnimations {{"first", "onboardingWelcome", true, false},
    {"second", "onboardingAnimation", false, true}, {"third", "onboardingAnimation", false, false},
    {"fourth", "onboardingAnimation", true, false}};

// Each step's animation draws: one played once (the welcome, the last step's
// check mark) on the frame it rests on, a looping one in its loop, and the
// check mark that undraws itself in its loop draws itself whole again.
TEST_F(NotchOnboardingSoftwareOnlyDisplayTest, EveryStepsAnimationDrawsAndOnePlayedOnceRestsOnAWholeDrawing)
{
    ASSERT_TRUE(launchFirstRun());
    ASSERT_EQ(delegate->window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    for (const StepAnimation& expected : stepAnimations) {
        SCOPED_TRACE(expected.step);
        const QString step = QString::fromLatin1(expected.step);
        QQuickItem* animation = nullptr;
        ASSERT_TRUE(TestDisplay::waitUntil(
            [&] { return (animation = shownAnimation(step, QString::fromLatin1(expected.item))) != nullptr; }));
        if (expected.playsOnce) {
            ASSERT_TRUE(TestDisplay::waitUntil([&] { return animation->property("isStopped").toBool(); }));
        }
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return isDrawnWhole(animation); }));
        if (expected.undrawsInItsLoop) {
            EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isDrawnWhole(animation); }));
            EXPECT_TRUE(TestDisplay::waitUntil([&] { return isDrawnWhole(animation); }));
        }
        ASSERT_TRUE(click(step, QStringLiteral("onboardingPrimary")));
    }
}

// A desktop whose keyring has no login collection yet. The program keeps
// its install id there at every start, but no start may have the keyring ask
// for a new keyring's password: that prompt holds the pointer over the
// walk-through. Only a secret the user types may.
class FirstRunKeyringDisplayTest : public OnboardingDisplay, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        OnboardingDisplay::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(keyring.isRunning()) << keyring.failure().toStdString();
        // The keyring's bus goes before the program does; GLib's connection to it
        // then raises SIGTERM, which would end this test program after its checks.
        std::signal(SIGTERM, SIG_IGN);
        secretCalls.setProgram(QStringLiteral("dbus-monitor"));
        secretCalls.setArguments({QStringLiteral("--address"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
            QStringLiteral("interface='org.freedesktop.Secret.Service'")});
        secretCalls.start();
        ASSERT_TRUE(secretCalls.waitForStarted()) << "dbus-monitor did not start";
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("prompter-watch")));
        prompter = std::make_unique<QDBusServiceWatcher>(
            QStringLiteral("org.gnome.keyring.SystemPrompter"), *bus, QDBusServiceWatcher::WatchForRegistration);
        QObject::connect(prompter.get(), &QDBusServiceWatcher::serviceRegistered, [this] { ++prompterStarts; });
        // The monitor's own greeting shows that it listens.
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return monitored().contains("NameAcquired"); }));
    }
    void TearDown() override
    {
        secretCalls.kill();
        secretCalls.waitForFinished();
        prompter.reset();
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("prompter-watch"));
    }

    QByteArray monitored()
    {
        seen += secretCalls.readAllStandardOutput();
        return seen;
    }
    // The program asked the keyring for its default collection, as it does before it keeps a secret.
    qsizetype defaultCollectionQuestions() { return monitored().count("member=ReadAlias"); }

    static bool isPromptShown()
    {
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                QStringLiteral("gcr-prompter")});
    }
    bool hasPrompted() { return prompterStarts > 0 || isPromptShown(); }
    static bool press(const QStringList& arguments) { return TestDisplay::run(QStringLiteral("xdotool"), arguments); }

    // The keyring has been asked to keep the install id, and no prompt follows.
    void expectAStartWithoutPrompt(qsizetype questionsBefore)
    {
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return defaultCollectionQuestions() > questionsBefore; }))
            << "the program never went to keep its install id";
        EXPECT_FALSE(TestDisplay::waitUntil([&] { return hasPrompted(); }, 2000)) << "the keyring prompted at start";
    }

    testing::SecretServiceSession keyring {testing::SecretServiceSession::LoginKeyring::none};
    QProcess secretCalls;
    QByteArray seen;
    std::unique_ptr<QDBusConnection> bus;
    std::unique_ptr<QDBusServiceWatcher> prompter;
    int prompterStarts = 0;
};

TEST_P(FirstRunKeyringDisplayTest, NoStartPromptsOnlyATypedSecretDoes)
{
    const bool answers = GetParam();
    ASSERT_TRUE(launchFirstRun());
    expectAStartWithoutPrompt(0);
    walk(nextThroughEveryStep);
    expectTheWalkEnded();
    EXPECT_TRUE(keyring.keyringFiles().isEmpty()) << keyring.keyringFiles().join(u' ').toStdString();

    // A returning start, whose install id is still waiting for a keyring.
    const qsizetype questions = defaultCollectionQuestions();
    ASSERT_TRUE(launched.relaunch());
    delegate = &launched.delegate();
    expectAStartWithoutPrompt(questions);

    // A key the user typed: the keyring asks for a new keyring.
    LocalKeychain keychain(
        QStringLiteral("com.tamberlowen.Larkspire.integrations"), delegate->container().keychainVault());
    const auto saveTyped = [&](bool answer) {
        std::optional<qint32> failure;
        QThread* const saving = QThread::create([&] {
            try {
                keychain.saveTyped(QStringLiteral("kept"), QStringLiteral("probe"));
            } catch (const KeychainFailure& thrown) {
                failure = thrown.status();
            }
        });
        saving->start();
        const bool prompted = TestDisplay::waitUntil(isPromptShown);
        EXPECT_TRUE(prompted) << "the keyring asked for no new keyring";
        // Typed once the prompt has the keyboard: what comes before it is lost.
        EXPECT_TRUE(!prompted
            || press({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                QStringLiteral("gcr-prompter"), QStringLiteral("windowactivate"), QStringLiteral("--sync")}));
        if (prompted && answer) {
            EXPECT_TRUE(press({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                QStringLiteral("first-run-password")}));
            EXPECT_TRUE(press({QStringLiteral("key"), QStringLiteral("Tab")}));
            EXPECT_TRUE(press({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                QStringLiteral("first-run-password")}));
            EXPECT_TRUE(press({QStringLiteral("key"), QStringLiteral("Return")}));
        } else if (prompted) {
            EXPECT_TRUE(press({QStringLiteral("key"), QStringLiteral("Escape")}));
        }
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return saving->isFinished(); }));
        saving->wait();
        delete saving;
        EXPECT_TRUE(TestDisplay::waitUntil([] { return !isPromptShown(); }));
        return failure;
    };
    const std::optional<qint32> failure = saveTyped(answers);
    ASSERT_FALSE(HasFatalFailure());

    if (answers) {
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(keychain.read(QStringLiteral("probe")), QStringLiteral("kept"));
        EXPECT_FALSE(keyring.keyringFiles().isEmpty());
    } else {
        EXPECT_EQ(failure, KeychainStatus::userCanceled);
        EXPECT_TRUE(keyring.keyringFiles().isEmpty()) << keyring.keyringFiles().join(u' ').toStdString();
        // A cancelled prompt fails its own save only: the next secret typed
        // asks again, and kept then, it reads back.
        EXPECT_EQ(keychain.read(QStringLiteral("probe")), std::nullopt);
        EXPECT_EQ(saveTyped(true), std::nullopt);
        EXPECT_EQ(keychain.read(QStringLiteral("probe")), QStringLiteral("kept"));
        EXPECT_FALSE(keyring.keyringFiles().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prompt, FirstRunKeyringDisplayTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& answered) {
        return std::string(answered.param ? "Answered" : "Cancelled");
    });

} // namespace
} // namespace larkspire
