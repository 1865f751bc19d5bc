/*
 * Runs the program's own notch on a test display and follows a suggestion from the feature that
 * raises it to the effect of its button. A test starts a short timer or adds a reminder due in a
 * second, waits for the candidate in the notch model, opens the notch with the pointer gesture
 * given by the parameter and clicks an action found by its object name. The result is then read
 * from the feature itself, the notch's stack or the sound server. Almost everything here happens
 * asynchronously, so checks poll with waitUntil, and a failed one prints notchState() with the
 * recorded display history.
 */
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/NotchPointerInteraction.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Reminders/LocalReminderStore.h"
#include "Features/Reminders/RemindersFeatureModule.h"
#include "Features/Smart/SmartCandidateNotchContent.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerFeatureModule.h"
#include "Features/Timer/TimerFinishedNotchContent.h"
#include "Shared/Gestures/NotchPressHoverController.h"

#include "Support/PulseAudioServer.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QAccessible>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using TestDisplay::waitUntil;

// One way of opening the notch. The name becomes part of the test's name, where GoogleTest accepts
// only letters, digits and underscores.
struct GestureCase {
    const char* name;
    NotchExpandInteraction interaction;
};

// The Smart suggestions that come with something to do (a finished timer's
// restart, a due reminder's "Done") met on the program's own notch: the user's
// gesture opens them and their button does what it says.
class SmartCandidateGestureDisplayTest : public ::testing::TestWithParam<GestureCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(sound.isRunning());
        // Must come before the launch, so that the program's audio goes to this server, where
        // isAlertPlaying() looks for it.
        sound.pointAtIt();
        ASSERT_TRUE(launched.launch());
        // Set after the launch because the settings belong to the running program's container.
        settings().application().notchExpandInteraction.set(GetParam().interaction);
        sinceLaunch.start();
        QObject::connect(&notch(), &NotchSurfaceModel::displayChanged, &notch(), [this] { recordDisplay(); });
    }
    // Takes the pointer off the notch, since the next test would otherwise start with it resting
    // there and a hover could open the notch unasked.
    void TearDown() override { pointAt(away); }

    SettingsViewModel& settings() { return launched.delegate().container().settingsViewModel(); }
    NotchViewModel& notch() { return launched.delegate().container().notchViewModel(); }
    // Finds the feature by its dynamic type. The reference points into the launched program and
    // lasts no longer than it does; a missing feature throws, so callers need no null check.
    template <typename Module> Module& feature()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* found = dynamic_cast<Module*>(module.get())) {
                return *found;
            }
        }
        throw std::logic_error("the program has no such feature");
    }
    const SmartCandidateNotchContent* shownCandidate()
    {
        return dynamic_cast<const SmartCandidateNotchContent*>(notch().notchModel().liveActivityContent.get());
    }
    // Searches the whole stack, so content counts as installed even while another live activity is
    // displayed over it.
    bool isInstalled(const QString& id)
    {
        for (const NotchContentPointer& item : notch().engine().activeLiveActivities()) {
            if (item->id() == id) {
                return true;
            }
        }
        return false;
    }
    // A stream of the program that the sound server plays (a stopped player keeps its stream, corked).
    bool isAlertPlaying() const { return sound.pactl({u"list"_s, u"sink-inputs"_s}).contains(u"Corked: no"_s); }
    static bool pointAt(QPoint point)
    {
        return TestDisplay::run(u"xdotool"_s, {u"mousemove"_s, QString::number(point.x()), QString::number(point.y())});
    }
    // The user's gesture on the collapsed notch: a rest on it, or a click.
    bool openTheNotch()
    {
        // Filled in by the polling lambda below and used by the gesture after it. The && chain
        // keeps the order: wait for a notch with an area, make the gesture, then wait until the
        // candidate is open.
        QPoint point;
        return waitUntil([&] {
            const QRectF rect = launched.delegate().activeNotchScreenRect().value_or(QRectF());
            point = rect.center().toPoint();
            return !rect.isEmpty();
        })
            && (GetParam().interaction == NotchExpandInteraction::hover
                    ? pointAt(point)
                    : TestDisplay::clickOn(launched.delegate().window()->winId(), point))
            && waitUntil([&] { return notch().notchModel().isLiveActivityExpanded && shownCandidate() != nullptr; });
    }
    // Null for an item that is missing or hidden. The pointer should be used at once, because the
    // view may replace its items.
    QQuickItem* shown(const QString& name)
    {
        QQuickItem* item = testing::findItem(launched.delegate().window()->contentItem(), name);
        return item != nullptr && item->isVisible() ? item : nullptr;
    }
    QString shownText(const QString& name)
    {
        QQuickItem* item = shown(name);
        // Absent items give an empty text, so a polling comparison simply fails and tries again.
        return item != nullptr ? item->property("text").toString() : QString();
    }
    // Clicks the expanded candidate's button, once it has come to rest on the panel.
    // Each look finds the button again: the view may make its buttons anew.
    bool clickButton(const QString& name)
    {
        // The button's rectangle at the previous look. A click needs two equal looks in a row, or
        // it could land where a moving button no longer is.
        std::optional<QRectF> last;
        QPoint centre;
        const bool rests = waitUntil([&] {
            const QQuickItem* button = shown(name);
            const std::optional<QRectF> now = button != nullptr
                ? std::optional(QRectF(button->mapToGlobal(QPointF(0, 0)), button->size()))
                : std::nullopt;
            // The test for a value comes first because two empty optionals compare equal: a button
            // missing twice would otherwise count as being at rest.
            const bool isAtRest = now && now == last;
            last = now;
            if (isAtRest) {
                centre = now->center().toPoint();
            } else {
                // Spaces the looks 100 ms apart. Two looks in quick succession could fall between
                // the same two frames and find a moving button in one place.
                QTest::qWait(100);
            }
            return isAtRest;
        });
        return rests && TestDisplay::clickOn(launched.delegate().window()->winId(), centre);
    }
    // The notch's display as it changed: what it presented, and the live activity and notice beneath.
    void recordDisplay()
    {
        const auto idOf = [](const NotchContentPointer& content) { return content ? content->id() : u"none"_s; };
        const NotchModel& model = notch().notchModel();
        const QString shown = u"%1 (live activity %2, temporary %3, hovered %4)"_s
                                  .arg(notch().displayedPresentationID(), idOf(model.liveActivityContent),
                                      idOf(model.temporaryNotificationContent))
                                  .arg(launched.delegate().pointerInteraction()->input().isHovering());
        // Entries start with their time, so only the end is compared. A change signal that leaves
        // these four values as they were adds no line.
        if (displayHistory.isEmpty() || !displayHistory.last().endsWith(shown)) {
            displayHistory << u"%1 ms: %2"_s.arg(sinceLaunch.elapsed()).arg(shown);
        }
    }

    // What the notch showed when a wait ran out: its model, the content slots in
    // its window and the action buttons in them, and where the pointer was.
    std::string notchState()
    {
        // Built only for a failed check, as GoogleTest evaluates the streamed operands on failure
        // alone. It therefore shows the notch as it was after the wait ran out.
        const auto idOf = [](const NotchContentPointer& content) { return content ? content->id() : u"none"_s; };
        const NotchModel& model = notch().notchModel();
        QString state
            = u"\nmodel: live activity %1, expanded %2, temporary %3; displayed %4, expanded %5; "
              u"menu bar revealed %6, presentation hidden %7, pressed %8"_s.arg(idOf(model.liveActivityContent))
                  .arg(model.isLiveActivityExpanded)
                  .arg(idOf(model.temporaryNotificationContent), idOf(notch().displayedContent()))
                  .arg(notch().isDisplayingExpandedLiveActivity())
                  .arg(notch().isMenuBarRevealed())
                  .arg(notch().isActivityPresentationHidden())
                  .arg(notch().isPressed());
        if (const SmartCandidateNotchContent* candidate = shownCandidate()) {
            QStringList actions;
            for (const CandidateAction& action : candidate->actions()) {
                actions << action.id;
            }
            state += u"\ncandidate: %1, actions [%2]"_s.arg(candidate->event().title, actions.join(u", "_s));
        }
        const QQuickWindow* window = launched.delegate().window();
        state += u"\nwindow: %1x%2 at %3,%4, exposed %5; pointer at %6,%7"_s.arg(window->width())
                     .arg(window->height())
                     .arg(window->x())
                     .arg(window->y())
                     .arg(window->isExposed())
                     .arg(QCursor::pos().x())
                     .arg(QCursor::pos().y());
        // Uses global coordinates, so an item's place can be compared directly with the pointer
        // position reported above.
        const auto describe = [](const QQuickItem* item) {
            const QRectF rect(item->mapToGlobal(QPointF(0, 0)), item->size());
            return u"visible %1, opacity %2, at %3,%4 %5x%6"_s.arg(item->isVisible())
                .arg(item->opacity())
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
        };
        // There can be more than one slot, for instance while old content is leaving as new
        // content arrives, so each is listed with its leaving flag.
        for (QQuickItem* slot : testing::findItems(window->contentItem(), u"notchContentSlot"_s)) {
            state += u"\nslot %1: leaving %2, %3"_s.arg(slot->property("component").toString())
                         .arg(slot->property("isLeaving").toBool())
                         .arg(describe(slot));
            // Walks the slot's item tree level by level: items are taken from the front and their
            // children join at the back. Hidden items are listed too, since a button that is
            // present but invisible explains a failed click.
            QList<QQuickItem*> pending {slot};
            while (!pending.isEmpty()) {
                QQuickItem* item = pending.takeFirst();
                if (item->objectName().startsWith(u"smart.candidate."_s)) {
                    state += u"\n  %1: %2"_s.arg(item->objectName(), describe(item));
                }
                pending.append(item->childItems());
            }
        }
        state += u"\ndisplay since the launch:\n  "_s + displayHistory.join(u"\n  "_s);
        return state.toStdString();
    }

    QElapsedTimer sinceLaunch;
    // Declared before launched and so destroyed after it, because the program's display signal
    // appends to it.
    QStringList displayHistory;
    const QPoint away {300, 700};
    // Also outlives launched: the server is still there while the program that plays through it
    // shuts down.
    testing::PulseAudioServer sound;
    testing::LaunchedNotchDelegate launched;
};

TEST_P(SmartCandidateGestureDisplayTest, AFinishedTimersLoopingAlertStopsWithTheRestartItsSuggestionOffers)
{
    LocalTimerViewModel& timer = *feature<TimerFeatureModule>().localTimerViewModel();
    timer.start(0, 0, 1);
    // The suggestion and the timer's own finished content are separate items. Both must be up, or
    // the later check that the finished content has gone could pass before it ever came.
    ASSERT_TRUE(waitUntil([&] {
        const SmartCandidateNotchContent* candidate = shownCandidate();
        return candidate != nullptr && candidate->event().module == ModuleID::timer
            && isInstalled(TimerFinishedNotchContent::contentID());
    })) << notchState();
    // The alert has to be heard first; silence after the click would otherwise prove nothing.
    ASSERT_TRUE(waitUntil([&] { return isAlertPlaying(); })) << notchState();

    ASSERT_TRUE(openTheNotch()) << notchState();
    EXPECT_TRUE(waitUntil([&] { return shownText(u"smartCandidateTitle"_s) == u"Timer finished"; })) << notchState();
    // The object name is a fixed prefix followed by the id of the candidate's action.
    ASSERT_TRUE(clickButton(u"smart.candidate.action.restart_local_timer"_s)) << notchState();

    EXPECT_TRUE(waitUntil([&] { return !isAlertPlaying(); })) << notchState();
    EXPECT_TRUE(waitUntil([&] { return !isInstalled(TimerFinishedNotchContent::contentID()); })) << notchState();
    // Stopping the alert and clearing the finished content could also come from a mere dismissal;
    // the running state shows that the timer was really restarted.
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    // Ends the restarted countdown, so it does not finish and sound again while the test is
    // closing down.
    timer.stop();
}

// A program busy as the notch opens hears a crossing of its resized window that
// the pointer never made: the pointer rests on the notch all the while, and the
// notch stays open.
TEST_P(SmartCandidateGestureDisplayTest, AnOpenSuggestionStaysOpenUnderTheRestingPointerWhenItsWindowHearsALeave)
{
    LocalTimerViewModel& timer = *feature<TimerFeatureModule>().localTimerViewModel();
    timer.start(0, 0, 1);
    ASSERT_TRUE(waitUntil([&] {
        return shownCandidate() != nullptr && isInstalled(TimerFinishedNotchContent::contentID());
    })) << notchState();
    // Either gesture leaves the pointer on the notch, which is the state this test depends on.
    ASSERT_TRUE(openTheNotch()) << notchState();
    // While the notch still changes what it shows, a fold waits for it.
    ASSERT_TRUE(waitUntil([&] { return !notch().engine().isProcessingQueue(); })) << notchState();
    QQuickItem* restart = nullptr;
    // The assignment inside the condition keeps the item that satisfied the wait, so it need not
    // be looked up again.
    ASSERT_TRUE(
        waitUntil([&] { return (restart = shown(u"smart.candidate.action.restart_local_timer"_s)) != nullptr; }));
    ASSERT_TRUE(testing::waitUntilAtRest(restart)) << notchState();
    // Crossings already on their way must have arrived, so that the leave sent below is the last
    // one the window hears.
    ASSERT_TRUE(TestDisplay::pointerEventsReached(*launched.delegate().window()));

    QEvent leave(QEvent::Leave);
    // Delivered directly to the window before the call returns, without moving the real pointer.
    // The notch gets a leave that contradicts where the pointer rests.
    QGuiApplication::sendEvent(launched.delegate().window(), &leave);
    // Scheduled after it, this task runs once the fold the leave asks for has been judged.
    bool judged = false;
    // The delay is the minimum open time plus two collapse delays, longer than the fold has to
    // wait even if the notch had only just opened. The returned task is kept until the end of the
    // test so that it stays scheduled.
    const DelayedTask afterTheFold = launched.delegate().container().scheduler().schedule(
        NotchPressHoverController::kCollapseMinimumOpen + 2 * NotchPressHoverController::kCollapseDelay,
        [&judged] { judged = true; });
    ASSERT_TRUE(waitUntil([&] { return judged; }));
    // Checked only after the fold has been judged; checked earlier, it would pass simply because
    // the delay was still running.
    EXPECT_TRUE(notch().notchModel().isLiveActivityExpanded) << notchState();
    timer.stop();
}

TEST_P(SmartCandidateGestureDisplayTest, ADueRemindersDoneCompletesIt)
{
    LocalReminderStore& store = *feature<RemindersFeatureModule>().store();
    // The reminder falls due within a second, so the store must already be watching when it is
    // added.
    ASSERT_TRUE(waitUntil([&] { return store.isMonitoring(); }));
    // One reading of the time serves as both the base of the due date and the current time given
    // to add(), so the reminder is exactly one second ahead.
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(store.add(u"Water the plants"_s, now.addSecs(1), now));
    ASSERT_TRUE(waitUntil([&] {
        const SmartCandidateNotchContent* candidate = shownCandidate();
        return candidate != nullptr && candidate->event().module == ModuleID::reminders;
    })) << notchState();

    ASSERT_TRUE(openTheNotch()) << notchState();
    EXPECT_TRUE(waitUntil([&] { return shownText(u"smartCandidateTitle"_s) == u"Water the plants"; })) << notchState();
    EXPECT_EQ(shownText(u"smartCandidateDetail"_s), u"Reminder due");
    QQuickItem* done = shown(u"smart.candidate.action.complete_reminder"_s);
    ASSERT_NE(done, nullptr) << notchState();
    // The accessible name is what assistive technology reads out, and it has to match the action's
    // title rather than its id.
    const QAccessibleInterface* named = QAccessible::queryAccessibleInterface(done);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), u"Done");
    ASSERT_TRUE(clickButton(u"smart.candidate.action.complete_reminder"_s)) << notchState();

    // The store no longer lists a completed reminder, so an empty list shows that the button
    // reached it. The suggestion must then leave the notch as well.
    EXPECT_TRUE(waitUntil([&] { return store.reminders().isEmpty(); })) << notchState();
    EXPECT_TRUE(waitUntil([&] { return shownCandidate() == nullptr; })) << notchState();
}

// Runs every test above twice, once per gesture, with the case's name as suffix so that a failure
// tells which gesture it belongs to.
INSTANTIATE_TEST_SUITE_P(Gestures, SmartCandidateGestureDisplayTest,
    ::testing::Values(
        GestureCase {"hover", NotchExpandInteraction::hover}, GestureCase {"click", NotchExpandInteraction::click}),
    [](const ::testing::TestParamInfo<GestureCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace larkspire
