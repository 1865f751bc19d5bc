#include "App/Display/LaunchedNotchDelegate.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Reminders/LocalReminderStore.h"
#include "Features/Reminders/RemindersFeatureModule.h"
#include "Features/Smart/SmartCandidateNotchContent.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerFeatureModule.h"
#include "Features/Timer/TimerFinishedNotchContent.h"

#include "Support/PulseAudioServer.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QAccessible>
#include <QQuickItem>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using TestDisplay::waitUntil;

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
        sound.pointAtIt();
        ASSERT_TRUE(launched.launch());
        settings().application().notchExpandInteraction.set(GetParam().interaction);
    }
    void TearDown() override { pointAt(away); }

    SettingsViewModel& settings() { return launched.delegate().container().settingsViewModel(); }
    NotchViewModel& notch() { return launched.delegate().container().notchViewModel(); }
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
    QQuickItem* shown(const QString& name)
    {
        QQuickItem* item = testing::findItem(launched.delegate().window()->contentItem(), name);
        return item != nullptr && item->isVisible() ? item : nullptr;
    }
    QString shownText(const QString& name)
    {
        QQuickItem* item = shown(name);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    // Clicks the expanded candidate's button, once it has come to rest on the panel.
    bool clickButton(const QString& name)
    {
        QQuickItem* button = nullptr;
        if (!waitUntil([&] { return (button = shown(name)) != nullptr; }) || !testing::waitUntilAtRest(button)) {
            return false;
        }
        const QPoint centre = button->mapToGlobal(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        return TestDisplay::clickOn(launched.delegate().window()->winId(), centre);
    }

    const QPoint away {300, 700};
    testing::PulseAudioServer sound;
    testing::LaunchedNotchDelegate launched;
};

TEST_P(SmartCandidateGestureDisplayTest, AFinishedTimersLoopingAlertStopsWithTheRestartItsSuggestionOffers)
{
    LocalTimerViewModel& timer = *feature<TimerFeatureModule>().localTimerViewModel();
    timer.start(0, 0, 1);
    ASSERT_TRUE(waitUntil([&] {
        const SmartCandidateNotchContent* candidate = shownCandidate();
        return candidate != nullptr && candidate->event().module == ModuleID::timer
            && isInstalled(TimerFinishedNotchContent::contentID());
    }));
    ASSERT_TRUE(waitUntil([&] { return isAlertPlaying(); }));

    ASSERT_TRUE(openTheNotch());
    EXPECT_TRUE(waitUntil([&] { return shownText(u"smartCandidateTitle"_s) == u"Timer finished"; }));
    ASSERT_TRUE(clickButton(u"smart.candidate.action.restart_local_timer"_s));

    EXPECT_TRUE(waitUntil([&] { return !isAlertPlaying(); }));
    EXPECT_TRUE(waitUntil([&] { return !isInstalled(TimerFinishedNotchContent::contentID()); }));
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    timer.stop();
}

TEST_P(SmartCandidateGestureDisplayTest, ADueRemindersDoneCompletesIt)
{
    LocalReminderStore& store = *feature<RemindersFeatureModule>().store();
    ASSERT_TRUE(waitUntil([&] { return store.isMonitoring(); }));
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(store.add(u"Water the plants"_s, now.addSecs(1), now));
    ASSERT_TRUE(waitUntil([&] {
        const SmartCandidateNotchContent* candidate = shownCandidate();
        return candidate != nullptr && candidate->event().module == ModuleID::reminders;
    }));

    ASSERT_TRUE(openTheNotch());
    EXPECT_TRUE(waitUntil([&] { return shownText(u"smartCandidateTitle"_s) == u"Water the plants"; }));
    EXPECT_EQ(shownText(u"smartCandidateDetail"_s), u"Reminder due");
    QQuickItem* done = shown(u"smart.candidate.action.complete_reminder"_s);
    ASSERT_NE(done, nullptr);
    const QAccessibleInterface* named = QAccessible::queryAccessibleInterface(done);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), u"Done");
    ASSERT_TRUE(clickButton(u"smart.candidate.action.complete_reminder"_s));

    EXPECT_TRUE(waitUntil([&] { return store.reminders().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return shownCandidate() == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Gestures, SmartCandidateGestureDisplayTest,
    ::testing::Values(
        GestureCase {"hover", NotchExpandInteraction::hover}, GestureCase {"click", NotchExpandInteraction::click}),
    [](const ::testing::TestParamInfo<GestureCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace larkspire
