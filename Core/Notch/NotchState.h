#pragma once

// A command to the notch engine. Every feature that wants to show, replace,
// hide, dismiss or collapse something in the notch builds one and sends it:
//
//   viewModel.send(NotchState::showLiveActivity(std::make_shared<TimerNotchContent>(...)));
//   viewModel.send(NotchState::showTemporaryNotification(item, 2.5));   // +infinity: until hidden
//   viewModel.send(NotchState::hideLiveActivity(QStringLiteral("clock.timer")));
//
// Commands name items by id (exact string equality); a copy of a command keeps
// the item it was built with.

#include "Core/Notch/NotchContentProtocol.h"

#include <QString>

namespace larkspire {

class NotchState {
public:
    enum class Kind {
        // Put the item into the live-activity stack and present it if it is, or becomes, the top.
        showLiveActivity,
        // Remove every live activity with the id; present the next one if it was on screen.
        hideLiveActivity,
        // Take the live activity with the id off the screen, keeping it in the stack.
        dismissLiveActivity,
        // Present the item in place of the live activity for a duration in seconds.
        showTemporaryNotification,
        // Hide the temporary notification if it has the id, and bring back the live activity.
        hideTemporaryNotification,
        // Collapse the expanded notch back to its compact form.
        collapseExpanded,
    };

    static NotchState showLiveActivity(NotchContentPointer item);
    static NotchState hideLiveActivity(QString id);
    static NotchState dismissLiveActivity(QString id);
    static NotchState showTemporaryNotification(NotchContentPointer item, double duration);
    static NotchState hideTemporaryNotification(QString id);
    static NotchState collapseExpanded();

    Kind kind() const { return kind_; }
    // The item of the two show commands; null for the others.
    const NotchContentPointer& content() const { return content_; }
    // The id the command is about: the item's id for the show commands, empty for a collapse.
    QString id() const;
    // Seconds, for showTemporaryNotification; 0 for the others.
    double duration() const { return duration_; }
    // The command is about the item or id `id` and is of kind `kind`.
    bool concerns(Kind kind, const QString& id) const;

private:
    NotchState(Kind kind, NotchContentPointer content, QString id, double duration);

    Kind kind_;
    NotchContentPointer content_;
    QString id_;
    double duration_;
};

} // namespace larkspire
