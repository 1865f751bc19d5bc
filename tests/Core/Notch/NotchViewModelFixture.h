/*
 * Builds the view model under test and lets a test drive it by hand. The show helpers send a
 * command and then turn the clock until the engine's queue is finished, so a test can read the
 * result on its next line. Tests of intermediate states call the view model directly and move the
 * clock themselves.
 */
#pragma once

// A notch view model over a ManualScheduler, settings held in plain fields and
// screen metrics the test sets.

#include "Core/Notch/NotchViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/NotificationCenter.h"
#include "Support/FixedNotchSettings.h"
#include "Support/InMemoryUserDefaults.h"
#include "TestNotchContent.h"

#include <gtest/gtest.h>

#include <memory>

namespace larkspire::testing {

class NotchViewModelFixture : public ::testing::Test {
protected:
    NotchViewModelFixture() { makeViewModel(); }

    void makeViewModel(bool reduced = false)
    {
        // Destroys the old view model before the new one is constructed, so that two never share
        // the clock and the notification centre.
        viewModel.reset();
        NotchViewModel::Options options;
        options.animations
            = reduced ? NotchAnimations::reduced() : NotchAnimations::current(NotchAnimationPreset::balanced, false);
        // The metrics callback reads the field at each call, so a test can assign metrics later
        // and then call updateDimensions.
        viewModel = std::make_unique<NotchViewModel>(
            settings, clock, defaults, notifications, [this](const NotchSettingsProviding&) { return metrics; },
            [] { return false; }, std::move(options));
    }

    static NotchContentPointer item(const QString& id, TestContentOptions options = {})
    {
        // The id argument replaces any id set in the options.
        options.id = id;
        return makeContent(std::move(options));
    }
    static NotchContentPointer expandable(const QString& id, int priority = 0)
    {
        return item(id, {.priority = priority, .isExpandable = true});
    }

    // Sends and lets the engine play the command to its end.
    void send(const NotchState& command)
    {
        viewModel->send(command);
        settle();
    }
    void showLive(const NotchContentPointer& content) { send(NotchState::showLiveActivity(content)); }
    void showTemporary(const NotchContentPointer& content)
    {
        send(NotchState::showTemporaryNotification(content, 100));
    }
    void settle()
    {
        // Stops when the queue is done or the clock has nothing left, so timers unrelated to the
        // queue may stay pending.
        while (viewModel->engine().isProcessingQueue() && clock.runNext()) {
        }
    }
    void expandNow()
    {
        viewModel->performActiveLiveActivityExpansion();
        // A fixed step rather than settle(), which leaves timers due later than this untouched.
        clock.advance(0.2);
    }
    QString displayedLive() const
    {
        // Goes through the displayed model, so a live activity that is installed but hidden yields
        // an empty string.
        const auto model = viewModel->displayedNotchModel();
        return model.liveActivityContent ? model.liveActivityContent->id() : QString();
    }

    // The view model is declared last and therefore destroyed first, before the objects it was
    // built from.
    ManualScheduler clock;
    larkspire::testing::InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    FixedNotchSettings settings;
    std::optional<NotchScreenMetrics> metrics;
    std::unique_ptr<NotchViewModel> viewModel;
};

} // namespace larkspire::testing
