/*
 * Loads the real QML views of a smart candidate into a window and drives them with mouse events.
 * The fixture builds the content, hands its description and model to the view, and records what
 * comes back through the callbacks in chosen and dismissals, while the home request arrives as a
 * notification. Items are looked up by object name, so these names are a contract between the QML
 * and the tests. Because rows fade in and out, checks after a tap wait for the view to settle
 * instead of looking at once.
 */
#include "Features/Smart/SmartCandidateChoices.h"
#include "Features/Smart/SmartCandidateNotchContent.h"

#include "Foundation/NotificationCenter.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace larkspire {
namespace {

// Two more than the view shows, and only the first carries the flag that makes it ask for a
// confirmation.
QList<CandidateAction> fiveActions()
{
    return {
        {QStringLiteral("clear_clipboard"), QStringLiteral("Clear Clipboard"), true},
        {QStringLiteral("keep_once"), QStringLiteral("Keep Once")},
        {QStringLiteral("ignore_pattern"), QStringLiteral("Ignore")},
        {QStringLiteral("open_url"), QStringLiteral("Open Link")},
        {QStringLiteral("search"), QStringLiteral("Search the Web")},
    };
}

// The expanded view of a candidate drawn offscreen, with the content's own model.
class SmartCandidateViewsTest : public ::testing::Test {
protected:
    // Qt wants the graphics API chosen before the first window exists. The view is a member built
    // anew for each test, so this has to happen at suite level; the software renderer needs no
    // GPU.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // Call it first in a test, since the lookups and clicks work on the root object it loads. Its
    // failed expectations do not stop the test, because a function that returns a value cannot use
    // the ASSERT forms.
    QQuickItem* show(bool home, QList<CandidateAction> actions = fiveActions())
    {
        CandidateEvent event;
        event.id = QUuid::createUuid();
        event.module = ModuleID::secretGuard;
        event.kind = EventKind::alert;
        event.title = QStringLiteral("Possible secret copied");
        content = std::make_unique<SmartCandidateNotchContent>(event, std::move(actions),
            SmartCandidateNotchContent::Callbacks {[this](const CandidateAction& action) { chosen << action.id; },
                [this] { ++dismissals; }, &notifications},
            home);
        // The import paths have to be known to the engine before the source is set, or the
        // component's modules are not found.
        QmlModuleImports::addTo(*view.engine());
        const NotchViewDescription description = content->makeExpandedView();
        QVariantMap properties = description.properties;
        // The description carries the model apart from the other properties, so it has to be added
        // to them here.
        properties.insert(QStringLiteral("model"), QVariant::fromValue(description.model.data()));
        // Initial properties are applied while the root object is created, so they must be set
        // before the source.
        view.setInitialProperties(properties);
        view.setColor(Qt::black);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(description.component);
        EXPECT_EQ(view.status(), QQuickView::Ready);
        // The same 190 by 32 notch as in the size tests; the width depends on the home flag given
        // to the content.
        view.resize(content->expandedSize(190, 32).toSize());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        return view.rootObject();
    }

    // Searched through the visual tree, where the delegates of a Repeater are.
    QQuickItem* item(const QString& name) const { return find(view.rootObject(), name); }
    // Depth first, with an item checked before its children, so the outermost match wins. A null
    // start, as before a source is loaded, gives null.
    static QQuickItem* find(QQuickItem* from, const QString& name)
    {
        if (!from || from->objectName() == name) {
            return from;
        }
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // A missing item counts as not shown. isVisible takes hidden parents into account, but opacity
    // is the item's own, so a row that has faded out must be asked for by the name of the item
    // that fades.
    bool isShown(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible() && found->opacity() > 0;
    }
    void click(const QString& name)
    {
        QQuickItem* target = item(name);
        // This ends only the click, not the test that called it; the checks after the call then
        // fail as well.
        ASSERT_NE(target, nullptr) << name.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const QPointF global = view.mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &press);
        // At release the left button caused the event but is no longer held, hence the empty set
        // of buttons.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&view, &release);
    }
    // Until the rows have faded to show each of `shown` and none of `hidden`.
    bool settlesTo(const QStringList& shown, const QStringList& hidden = {}) const
    {
        // Waiting runs the event loop, which lets the fades advance, and the condition is asked
        // again until it holds or five seconds are over.
        return QTest::qWaitFor(
            [&] {
                return std::all_of(shown.cbegin(), shown.cend(), [this](const QString& name) { return isShown(name); })
                    && std::none_of(
                        hidden.cbegin(), hidden.cend(), [this](const QString& name) { return isShown(name); });
            },
            5000);
    }

    // Members end in reverse order: the view goes before the content it draws, and the content
    // before the notification centre it points to. Keep this order.
    NotificationCenter notifications;
    std::unique_ptr<SmartCandidateNotchContent> content;
    QQuickView view;
    QStringList chosen;
    int dismissals = 0;
};

TEST_F(SmartCandidateViewsTest, OnlyTheFirstThreeActionsAreShown)
{
    show(false);
    EXPECT_TRUE(isShown(QStringLiteral("smart.candidate.action.clear_clipboard")));
    EXPECT_TRUE(isShown(QStringLiteral("smart.candidate.action.keep_once")));
    EXPECT_TRUE(isShown(QStringLiteral("smart.candidate.action.ignore_pattern")));
    // The fourth action gets no item at all, so the lookup gives null, unlike the home button,
    // which is merely not shown.
    EXPECT_EQ(item(QStringLiteral("smart.candidate.action.open_url")), nullptr);
    EXPECT_FALSE(isShown(QStringLiteral("smart.candidate.home")));
    EXPECT_TRUE(isShown(QStringLiteral("smart.candidate.dismiss")));
    EXPECT_EQ(view.rootObject()->findChild<QObject*>(QStringLiteral("smartCandidateDetail"))->property("text"),
        QStringLiteral("Kept local \u00B7 Not sent"));
}

TEST_F(SmartCandidateViewsTest, ADestructiveActionRunsOnlyAfterItsConfirmation)
{
    show(true);
    // This action is not marked as destructive, so one tap is enough to run it.
    click(QStringLiteral("smart.candidate.action.keep_once"));
    EXPECT_EQ(chosen, QStringList {QStringLiteral("keep_once")});

    click(QStringLiteral("smart.candidate.action.clear_clipboard"));
    EXPECT_EQ(chosen.size(), 1) << "the first tap only asks";
    // While the question is open its row takes the place of the home and dismiss buttons.
    EXPECT_TRUE(settlesTo({QStringLiteral("smart.candidate.confirm.clear_clipboard")},
        {QStringLiteral("smart.candidate.home"), QStringLiteral("smart.candidate.dismiss")}));

    // Cancelling reports nothing and brings the usual row back, so the same action can be asked
    // for again.
    click(QStringLiteral("smart.candidate.confirm.cancel"));
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_TRUE(settlesTo({QStringLiteral("smart.candidate.dismiss")}));

    click(QStringLiteral("smart.candidate.action.clear_clipboard"));
    // The confirm button has to be on screen before it is clicked, hence the wait.
    ASSERT_TRUE(settlesTo({QStringLiteral("smart.candidate.confirm.clear_clipboard")}));
    click(QStringLiteral("smart.candidate.confirm.clear_clipboard"));
    EXPECT_EQ(chosen, (QStringList {QStringLiteral("keep_once"), QStringLiteral("clear_clipboard")}));
    EXPECT_TRUE(settlesTo({QStringLiteral("smart.candidate.dismiss")}));
}

TEST_F(SmartCandidateViewsTest, APendingConfirmationEndsAfterSixSecondsOrWithANewCandidate)
{
    QQuickItem* root = show(false);
    click(QStringLiteral("smart.candidate.action.clear_clipboard"));
    // The index is the action's place in the list: clear_clipboard is first, so 0. With no
    // question open it is -1.
    EXPECT_EQ(root->property("pendingIndex").toInt(), 0);
    // One second more than the six the view waits, so a slightly late timer still passes.
    EXPECT_TRUE(QTest::qWaitFor([root] { return root->property("pendingIndex").toInt() == -1; }, 7000));
    ASSERT_TRUE(settlesTo({QStringLiteral("smart.candidate.action.clear_clipboard")},
        {QStringLiteral("smart.candidate.confirm.clear_clipboard")}));

    click(QStringLiteral("smart.candidate.action.clear_clipboard"));
    EXPECT_EQ(root->property("pendingIndex").toInt(), 0);
    // A new event id drops the question at once, without the timer, so an answer cannot land on
    // another candidate's action.
    root->setProperty("eventID", QUuid::createUuid().toString());
    EXPECT_EQ(root->property("pendingIndex").toInt(), -1);
    // Neither way of ending the question counts as consent.
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(SmartCandidateViewsTest, HomeAndDismissButtons)
{
    show(true);
    int homeRequests = 0;
    // Opening the home pages has no callback among those given to the content; it is heard through
    // the notification centre.
    const Subscription home = notifications.observe(
        QStringLiteral("LarkspireOpenHome"), nullptr, [&homeRequests](const Notification&) { ++homeRequests; });
    ASSERT_TRUE(isShown(QStringLiteral("smart.candidate.home")));
    // Resting on the home button names it below the panel; the dismiss button has no tooltip.
    auto* tip = view.rootObject()->findChild<QQuickWindow*>(QStringLiteral("smart.candidate.home.toolTip"));
    ASSERT_NE(tip, nullptr);
    QQuickItem* homeButton = item(QStringLiteral("smart.candidate.home"));
    QTest::mouseMove(
        &view, homeButton->mapToScene(QPointF(homeButton->width() / 2, homeButton->height() / 2)).toPoint());
    // The tooltip is a window of its own and need not appear the moment the pointer arrives, so
    // its visibility is awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }));
    EXPECT_EQ(tip->findChild<QQuickItem*>(QStringLiteral("windowToolTipText"))->property("text").toString(),
        homeButton->property("label").toString());
    EXPECT_GE(tip->y(), view.mapToGlobal(QPoint(0, view.height())).y()) << "below the panel, where nothing cuts it";
    QQuickItem* dismissButton = item(QStringLiteral("smart.candidate.dismiss"));
    QTest::mouseMove(
        &view, dismissButton->mapToScene(QPointF(dismissButton->width() / 2, dismissButton->height() / 2)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }));
    auto* dismissTip = view.rootObject()->findChild<QQuickWindow*>(QStringLiteral("smart.candidate.dismiss.toolTip"));
    ASSERT_NE(dismissTip, nullptr);
    // The tooltip object exists for this button too, so it is its hovered state that has to stay
    // off.
    EXPECT_FALSE(dismissTip->property("hovered").toBool()) << "the pointer on the dismiss button asks for no tooltip";
    click(QStringLiteral("smart.candidate.home"));
    EXPECT_EQ(homeRequests, 1);
    click(QStringLiteral("smart.candidate.dismiss"));
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(view.rootObject()
            ->findChild<QObject*>(QStringLiteral("smartCandidateSwipe"))
            ->property("isSwipeEnabled")
            .toBool());
}

TEST_F(SmartCandidateViewsTest, TheCompactViewShowsTheLabel)
{
    CandidateEvent event;
    event.id = QUuid::createUuid();
    event.module = ModuleID::clipboard;
    event.title = QStringLiteral("Link copied");
    const SmartCandidateNotchContent compact(event, {}, {}, false);
    QmlModuleImports::addTo(*view.engine());
    // The collapsed form is loaded without a model and without showing the window, because the
    // label's text can be read from the object tree undrawn.
    const NotchViewDescription description = compact.makeView();
    view.setInitialProperties(description.properties);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(description.component);
    ASSERT_EQ(view.status(), QQuickView::Ready);
    EXPECT_EQ(view.rootObject()->findChild<QObject*>(QStringLiteral("smartCandidateLabel"))->property("text"),
        QStringLiteral("Link copied"));
}

} // namespace
} // namespace larkspire
