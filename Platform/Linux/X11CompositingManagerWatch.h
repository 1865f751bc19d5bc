#pragma once

// Whether a compositing manager runs on the X display, and when one starts or
// stops. A manager announces itself by owning the selection
// _NET_WM_CM_S<screen>; XFixes reports every change of its owner, a manager
// that dies included, on a connection of our own.
//
//   X11CompositingManagerWatch watch;
//   connect(&watch, &X11CompositingManagerWatch::compositingChanged, ...);
//   if (!watch.isCompositing()) { /* translucent pixels show black */ }

#include <QObject>

#include <memory>

class QSocketNotifier;
struct _XDisplay;

namespace larkspire {

class X11CompositingManagerWatch final : public QObject {
    Q_OBJECT
public:
    explicit X11CompositingManagerWatch(QObject* parent = nullptr);
    ~X11CompositingManagerWatch() override;

    bool isCompositing() const { return isCompositing_; }

Q_SIGNALS:
    void compositingChanged(bool isCompositing);

private:
    bool openConnection();
    bool readOwner() const;
    void drainEvents();

    _XDisplay* display_ = nullptr;
    unsigned long selection_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool isCompositing_ = false;
};

} // namespace larkspire
