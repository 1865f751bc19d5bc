/*
 * Controls the Clock's timer by pressing the app's own buttons through the accessibility tree. A
 * command first looks for its button as things stand; if there is none, it opens the timer link
 * and looks again at intervals. Once the link has been opened, the command ends in finish(), which
 * puts the desktop back as it was and then reports the result. A shared Command carries the
 * completion and the remembered desktop state through the waits.
 */
#include "ClockTimerController.h"

#include "ClockAppOpener.h"

#include "Foundation/Logging.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/RunningApplications.h"
#include "Platform/UrlSchemeHandlers.h"

#include <QPointer>
#include <QUrl>

namespace larkspire {

LARKSPIRE_LOGGER(lcClockTimerController, "larkspire.feature.timer")

namespace {

// Deeper than any window's tree; a cycle in a broken tree ends here.
constexpr int clockControllerDeepest = 256;

} // namespace

ClockTimerController::ClockTimerController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(dependencies)
{
}

ClockTimerController::~ClockTimerController() = default;

// findButton() compares these with AXIdentifier exactly, so they must match the Clock's own
// identifiers; logName() is only for messages.
QString ClockTimerController::identifier(Control control)
{
    return control == Control::pauseResume ? QStringLiteral("PauseResumeButton") : QStringLiteral("CancelButton");
}

const char* ClockTimerController::logName(Control control)
{
    return control == Control::pauseResume ? "pause/resume" : "stop";
}

void ClockTimerController::togglePauseResume(Completion done)
{
    perform(Control::pauseResume, std::move(done));
}

void ClockTimerController::stopTimer(Completion done)
{
    perform(Control::stop, std::move(done));
}

void ClockTimerController::perform(Control control, Completion done)
{
    // Checked before anything else, so a command without permission neither opens the link nor
    // moves a window.
    if (!dependencies_.accessibility.isProcessTrusted()) {
        qCWarning(lcClockTimerController).noquote()
            << QStringLiteral("Accessibility permission is required to %1 the Clock timer.")
                   .arg(QLatin1String(logName(control)));
        done(false);
        return;
    }
    const QString clock = ClockAppOpener::clockApplicationID();
    // The front application and the Clock's hidden state are recorded before the link is opened,
    // since opening it may change both.
    auto command = std::make_shared<Command>(Command {control, std::move(done),
        dependencies_.applications.frontmostApplication(), dependencies_.applications.isHidden(clock), 0});
    if (const std::optional<ApplicationAccessibility::Element> button = findButton(identifier(control))) {
        // The completion is emptied as it is taken, so this command cannot call it twice. The
        // Clock was not surfaced on this path, so there is nothing to put back and finish() is not
        // needed.
        std::exchange(command->done, {})(press(*button, control));
        return;
    }
    const QString scheme = QStringLiteral("clock-timer-running");
    // The link is tried only when a handler exists. Either failure ends the command here, without
    // a wait.
    if (!dependencies_.schemes.hasHandler(scheme) || !dependencies_.workspace.openURL(QUrl(scheme + u':'))) {
        qCWarning(lcClockTimerController).noquote()
            << QStringLiteral("Failed to surface the running Clock timer before attempting to %1.")
                   .arg(QLatin1String(logName(control)));
        std::exchange(command->done, {})(false);
        return;
    }
    waitForButton(std::move(command));
}

void ClockTimerController::waitForButton(std::shared_ptr<Command> command)
{
    // The first look comes straight after the link is opened, before any sleep.
    if (const std::optional<ApplicationAccessibility::Element> button = findButton(identifier(command->control))) {
        finish(command, press(*button, command->control));
        return;
    }
    // Each attempt ends in a sleep, the last one too: the wait lasts 2 s.
    const bool isLast = ++command->attempts >= buttonSearchAttempts;
    // The task shares ownership of the command, which keeps it alive between attempts, and holds
    // the controller only weakly, so a task that runs after the controller is gone does nothing.
    waits_.push_back(dependencies_.scheduler.schedule(buttonSearchInterval, [weak = QPointer(this), command, isLast] {
        if (ClockTimerController* self = weak.data()) {
            if (isLast) {
                self->finish(command, false);
            } else {
                self->waitForButton(command);
            }
        }
    }));
}

void ClockTimerController::finish(const std::shared_ptr<Command>& command, bool pressed)
{
    // Only handles that are no longer pending are dropped, so the waits of another command stay in
    // place.
    std::erase_if(waits_, [](const DelayedTask& wait) { return !wait.isPending(); });
    if (!pressed) {
        qCWarning(lcClockTimerController).noquote()
            << QStringLiteral("Unable to find the Clock timer %1 control after surfacing Clock.")
                   .arg(QLatin1String(logName(command->control)));
    }
    const QString clock = ClockAppOpener::clockApplicationID();
    // Hiding comes before the activation below, so the application that was in front has the last
    // word on focus.
    if (command->wasHidden) {
        dependencies_.applications.hide(clock);
    }
    // Nothing is activated when no front application was known or the Clock itself was in front.
    if (command->frontmost && *command->frontmost != clock) {
        dependencies_.applications.activate(*command->frontmost);
    }
    // Called last, so the requests to restore the desktop have been made when the caller hears the
    // result.
    std::exchange(command->done, {})(pressed);
}

std::optional<ApplicationAccessibility::Element> ClockTimerController::findButton(const QString& identifier)
{
    ApplicationAccessibility& tree = dependencies_.accessibility;
    const std::optional<ApplicationAccessibility::Element> clock
        = tree.application(ClockAppOpener::clockApplicationID());
    if (!clock) {
        return std::nullopt;
    }
    QList<ApplicationAccessibility::Element> windows;
    // The focused window is searched first, as the likeliest place. It may come up again among
    // AXWindows, which costs a second search only when the first found nothing.
    if (const auto focused = tree.elementAttribute(*clock, QStringLiteral("AXFocusedWindow"))) {
        windows.append(*focused);
    }
    windows.append(tree.elementsAttribute(*clock, QStringLiteral("AXWindows")));
    for (const ApplicationAccessibility::Element window : windows) {
        if (auto found = findButton(identifier, window, 0)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<ApplicationAccessibility::Element> ClockTimerController::findButton(
    const QString& identifier, ApplicationAccessibility::Element in, int depth)
{
    ApplicationAccessibility& tree = dependencies_.accessibility;
    // Both role and identifier must match. The element itself is tested before its children, so
    // the search goes depth first and returns the first match in tree order.
    if (tree.stringAttribute(in, QStringLiteral("AXRole")) == u"AXButton"
        && tree.stringAttribute(in, QStringLiteral("AXIdentifier")) == identifier) {
        return in;
    }
    // Stands after the element's own test: with the window at depth 0, elements at depth 256 are
    // still tested, but their children are not visited.
    if (depth >= clockControllerDeepest) {
        return std::nullopt;
    }
    for (const ApplicationAccessibility::Element child : tree.elementsAttribute(in, QStringLiteral("AXChildren"))) {
        if (auto found = findButton(identifier, child, depth + 1)) {
            return found;
        }
    }
    return std::nullopt;
}

// A failed press is not tried again: both callers take false as the command's final result.
bool ClockTimerController::press(ApplicationAccessibility::Element button, Control control)
{
    if (dependencies_.accessibility.performAction(button, QStringLiteral("AXPress"))) {
        return true;
    }
    qCWarning(lcClockTimerController).noquote()
        << QStringLiteral("Clock timer %1 action failed.").arg(QLatin1String(logName(control)));
    return false;
}

} // namespace larkspire
