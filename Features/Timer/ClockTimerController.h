#pragma once

// Pauses, resumes and cancels the Clock app's timer by pressing the Clock
// app's own buttons ("PauseResumeButton", "CancelButton") through the
// accessibility tree. A button not on screen is brought forward first with the
// "clock-timer-running:" link and waited for, up to 20 times 0.1 s; then the
// Clock app is hidden again if it was, and the application that was in front
// comes back. Every failure answers false with its log line; without
// accessibility trust nothing is asked and nothing opened. Keeps no state
// between commands. Main thread only.

#include "ClockTimerControlling.h"

#include "Foundation/Scheduler.h"
#include "Platform/ApplicationAccessibility.h"

#include <QObject>

#include <optional>

namespace larkspire {

class DesktopWorkspace;
class RunningApplications;
class UrlSchemeHandlers;

class ClockTimerController final : public QObject, public ClockTimerControlling {
    Q_OBJECT
public:
    static constexpr int buttonSearchAttempts = 20;
    static constexpr double buttonSearchInterval = 0.1;

    struct Dependencies {
        ApplicationAccessibility& accessibility;
        RunningApplications& applications;
        DesktopWorkspace& workspace;
        UrlSchemeHandlers& schemes;
        Scheduler& scheduler;
    };

    explicit ClockTimerController(Dependencies dependencies, QObject* parent = nullptr);
    ~ClockTimerController() override;

    void togglePauseResume(Completion done) override;
    void stopTimer(Completion done) override;

private:
    enum class Control { pauseResume, stop };
    struct Command {
        Control control;
        Completion done;
        std::optional<QString> frontmost;
        bool wasHidden = false;
        int attempts = 0;
    };

    static QString identifier(Control control);
    static const char* logName(Control control);

    void perform(Control control, Completion done);
    std::optional<ApplicationAccessibility::Element> findButton(const QString& identifier);
    std::optional<ApplicationAccessibility::Element> findButton(
        const QString& identifier, ApplicationAccessibility::Element in, int depth);
    bool press(ApplicationAccessibility::Element button, Control control);
    void waitForButton(std::shared_ptr<Command> command);
    void finish(const std::shared_ptr<Command>& command, bool pressed);

    Dependencies dependencies_;
    std::vector<DelayedTask> waits_;
};

} // namespace larkspire
