/*
 * Drives the Clock timer controller against in-memory fakes of the accessibility tree, the running
 * applications and the desktop, on a clock that the test advances by hand. A press is started
 * through run(), which lets three simulated seconds pass and returns the answer; the test then
 * looks at what the fakes recorded. The cases cover a button already on screen, one that appears
 * once the link is opened, one that never appears, and refusals before anything is opened.
 */
#include "Features/Timer/ClockTimerController.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/RunningApplicationControl.h"
#include "Platform/UrlSchemeHandlers.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// A Clock app whose windows the test builds: element 1 is the application.
class FakeClockTree final : public ApplicationAccessibility {
public:
    struct Node {
        QString role;
        QString identifier;
        QList<Element> children;
    };

    bool isProcessTrusted() override { return trusted; }
    std::optional<Element> application(const QString& id) override
    {
        return running && id == u"com.apple.clock" ? std::optional<Element>(1) : std::nullopt;
    }
    std::optional<Element> elementAttribute(Element, const QString&) override { return std::nullopt; }
    QList<Element> elementsAttribute(Element element, const QString& attribute) override
    {
        // A walk starts at element 1 through AXWindows and goes on down through AXChildren; either
        // attribute asked of the wrong kind of element gives an empty list.
        if (element == 1) {
            return attribute == u"AXWindows" ? windows : QList<Element>();
        }
        return attribute == u"AXChildren" ? nodes[element].children : QList<Element>();
    }
    QString stringAttribute(Element element, const QString& attribute) override
    {
        // An unknown element gets an empty node from the map's index operator, so it reads as
        // having no role. Any attribute other than AXRole answers with the identifier.
        return attribute == u"AXRole" ? nodes[element].role : nodes[element].identifier;
    }
    bool performAction(Element element, const QString& action) override
    {
        pressed.append({element, action});
        return true;
    }
    // A window (2) holding a group (3) holding the two buttons (4, 5).
    void showTimer()
    {
        windows = {2};
        nodes[2] = {QStringLiteral("AXWindow"), {}, {3}};
        nodes[3] = {QStringLiteral("AXGroup"), {}, {4, 5}};
        nodes[4] = {QStringLiteral("AXButton"), QStringLiteral("PauseResumeButton"), {}};
        nodes[5] = {QStringLiteral("AXButton"), QStringLiteral("CancelButton"), {}};
    }

    bool trusted = true;
    bool running = true;
    QList<Element> windows;
    std::map<Element, Node> nodes;
    QList<std::pair<Element, QString>> pressed;
};

class FakeApplications final : public RunningApplicationControl {
public:
    std::optional<QString> frontmostApplication() override { return frontmost; }
    bool isHidden(const QString&) override { return hidden; }
    // Requests are only recorded: hidden and frontmost keep the values the test gave them.
    void hide(const QString& id) override { hiddenAgain.append(id); }
    void activate(const QString& id) override { activated.append(id); }

    std::optional<QString> frontmost = QStringLiteral("org.gnome.TextEditor");
    bool hidden = false;
    QStringList hiddenAgain;
    QStringList activated;
};

class RecordingWorkspace final : public DesktopWorkspace, public UrlSchemeHandlers {
public:
    bool openURL(const QUrl& url) override
    {
        opened.append(url);
        // The hook runs before openURL returns, so a test can let windows appear as the effect of
        // the link.
        if (onOpen) {
            onOpen();
        }
        return true;
    }
    bool revealFile(const QUrl&) override { return false; }
    bool openTerminal() override { return false; }
    bool hasHandler(const QString& scheme) override { return handles && scheme == u"clock-timer-running"; }

    bool handles = true;
    QList<QUrl> opened;
    std::function<void()> onOpen;
};

class ClockTimerControllerTest : public ::testing::Test {
protected:
    // The callback writes into a local, so the answer has to arrive before run() returns. Three
    // seconds are enough, since the controller gives up after two; nullopt would mean that it
    // never answered.
    std::optional<bool> run(bool pause)
    {
        std::optional<bool> answer;
        const auto done = [&answer](bool pressed) { answer = pressed; };
        if (pause) {
            controller.togglePauseResume(done);
        } else {
            controller.stopTimer(done);
        }
        clock.advance(3);
        return answer;
    }

    FakeClockTree tree;
    FakeApplications applications;
    RecordingWorkspace workspace;
    ManualScheduler clock;
    // The fakes are declared above the controller so that they exist before it and outlive it. The
    // workspace is passed twice, as the opener of links and as the lookup of their handlers.
    ClockTimerController controller {{tree, applications, workspace, workspace, clock}};
};

TEST_F(ClockTimerControllerTest, AButtonOnScreenIsPressedAndNothingElseChanges)
{
    tree.showTimer();
    EXPECT_EQ(run(true), true);
    EXPECT_EQ(run(false), true);
    ASSERT_EQ(tree.pressed.size(), 2);
    // Pausing presses element 4, PauseResumeButton, and stopping presses element 5, CancelButton.
    EXPECT_EQ(tree.pressed.at(0), (std::pair<ApplicationAccessibility::Element, QString> {4, u"AXPress"_s}));
    EXPECT_EQ(tree.pressed.at(1).first, 5U);
    EXPECT_TRUE(workspace.opened.isEmpty());
    EXPECT_TRUE(applications.activated.isEmpty());
}

TEST_F(ClockTimerControllerTest, AHiddenTimerIsSurfacedPressedAndPutBackAsItWas)
{
    applications.hidden = true;
    // The tree has no windows yet, so the button can be found only after the link is opened.
    workspace.onOpen = [this] { tree.showTimer(); };
    EXPECT_EQ(run(false), true);
    EXPECT_EQ(workspace.opened, QList<QUrl> {QUrl(QStringLiteral("clock-timer-running:"))});
    EXPECT_EQ(applications.hiddenAgain, QStringList {QStringLiteral("com.apple.clock")});
    EXPECT_EQ(applications.activated, QStringList {QStringLiteral("org.gnome.TextEditor")});

    // The Clock app in front: nothing else is activated; a button that never shows answers false after 2 s.
    tree.windows.clear();
    workspace.onOpen = nullptr;
    applications.frontmost = QStringLiteral("com.apple.clock");
    applications.activated.clear();
    std::optional<bool> answer;
    controller.togglePauseResume([&answer](bool pressed) { answer = pressed; });
    // 1.95 s is just short of the limit; the next 0.1 s makes 2.05 s and passes it.
    clock.advance(1.95);
    EXPECT_FALSE(answer.has_value());
    clock.advance(0.1);
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(applications.activated.isEmpty());
}

TEST_F(ClockTimerControllerTest, WithoutTrustOrAHandlerForTheLinkItAnswersFalseAndOpensNothing)
{
    // The buttons are in the tree, so the false answer comes from the missing trust alone.
    tree.trusted = false;
    tree.showTimer();
    EXPECT_EQ(run(true), false);
    EXPECT_TRUE(tree.pressed.isEmpty());
    tree.trusted = true;
    // Now the reverse: trust is given, but no button shows and the link has no handler.
    tree.windows.clear();
    workspace.handles = false;
    EXPECT_EQ(run(false), false);
    EXPECT_TRUE(workspace.opened.isEmpty());
}

} // namespace
} // namespace larkspire
