#pragma once

// The keyboard for the notch window while the expanded tray is on screen, so
// that the space bar reaches a tile that was clicked: taken when "tray.active"
// shows expanded, let go as soon as it no longer does (collapsed, hidden, or
// covered by other content). In no other state does the tray take it. Main
// thread only.

#include "Foundation/Subscription.h"

#include <QObject>

namespace larkspire {

class NotchViewModel;
class OverlayKeyboardFocus;
struct NotchModel;

class FileTrayKeyboardHolder : public QObject {
    Q_OBJECT
public:
    FileTrayKeyboardHolder(NotchViewModel& notch, OverlayKeyboardFocus& keyboard, QObject* parent = nullptr);

    // Whether the tray asked for the keyboard and has not let it go yet.
    bool holdsKeyboard() const { return holdsKeyboard_; }

private:
    void follow(const NotchModel& model);

    OverlayKeyboardFocus& keyboard_;
    bool holdsKeyboard_ = false;
    Subscription notchObservation_;
};

} // namespace larkspire
