#pragma once

// Keeps overlay windows above the others. A window manager stacks the windows it
// manages without regard to unmanaged ones, so a window mapped or raised later
// can cover an overlay; the guard watches the root window's children on a
// connection of its own and raises the overlays again whenever the top of the
// stack is not one of them (checked at most once per event-loop turn). It never
// raises an overlay above a screen locker's window (X11ScreenCover), also one
// that no lock service announced, and leaves the program's own popup menus above
// them.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <memory>

class QSocketNotifier;
struct _XDisplay;

namespace larkspire {

class X11StackingGuard final : public QObject {
    Q_OBJECT
public:
    explicit X11StackingGuard(QObject* parent = nullptr);
    ~X11StackingGuard() override;

    void keepAbove(QWindow& window);

private:
    bool openConnection();
    void drainEvents();
    void raiseOverlaysIfCovered();

    _XDisplay* display_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    QList<QPointer<QWindow>> overlays_;
    bool checkPending_ = false;
    bool isBelowScreenCover_ = false;
};

} // namespace larkspire
