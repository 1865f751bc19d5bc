#pragma once

// Whether the pointer may still be over the notch window, from the window's
// own crossing events. Under XWayland the pointer position the program polls
// stays where the pointer last was over an X11 window, so once the pointer has
// gone on to a Wayland window the position still lies on the notch; the window
// is told of the crossing all the same. Until the window has heard anything,
// or after it heard the pointer come back or move on it, the pointer may be
// over it.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace larkspire {

class NotchWindowPointerPresence : public QObject {
    Q_OBJECT
public:
    static constexpr int settleMilliseconds = 250;

    explicit NotchWindowPointerPresence(QWindow& window, QObject* parent = nullptr);
    ~NotchWindowPointerPresence() override;

    // False once the window heard the pointer leave it and nothing of it since.
    bool mayBeOverWindow() const { return !hasLeft_; }

Q_SIGNALS:
    // The window heard the pointer leave it and nothing of it for a moment
    // after: the pointer went elsewhere. (XWayland reports each resize of the
    // window as the pointer leaving it and coming back.)
    void stayedAway();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> window_;
    bool hasLeft_ = false;
    QTimer settle_;
};

} // namespace larkspire
