#pragma once

// The keyboard for the notch window while the expanded tray is on screen, so
// that the space bar reaches a tile that was clicked: taken when "tray.active"
// shows expanded, or the expanded home pages show their File Shelf page, and
// let go as soon as that is no longer so (collapsed, hidden, paged away or
// covered by other content). In no other state does the tray take it. Main
// thread only.

#include "Foundation/Published.h"
#include "Foundation/Subscription.h"

#include <QObject>

namespace larkspire {

class NotchViewModel;
class OverlayKeyboardFocus;
struct NotchModel;

class FileTrayKeyboardHolder : public QObject {
    Q_OBJECT
public:
    // `isShelfPageCurrent`: the File Shelf page is the home pages' page on screen.
    FileTrayKeyboardHolder(NotchViewModel& notch, OverlayKeyboardFocus& keyboard, Published<bool>& isShelfPageCurrent,
        QObject* parent = nullptr);

    // Whether the tray asked for the keyboard and has not let it go yet.
    bool holdsKeyboard() const { return holdsKeyboard_; }

private:
    void follow(const NotchModel& model);

    NotchViewModel& notch_;
    OverlayKeyboardFocus& keyboard_;
    Published<bool>& isShelfPageCurrent_;
    bool holdsKeyboard_ = false;
    Subscription notchObservation_;
    Subscription shelfPageObservation_;
};

} // namespace larkspire
