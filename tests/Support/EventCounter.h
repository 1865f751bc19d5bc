#pragma once

// Counts the events of one type that reach an object, as its event filter; it
// passes every event on.
//
//   EventCounter moves(QEvent::MouseMove);
//   window.installEventFilter(&moves);

#include <QEvent>
#include <QObject>

namespace larkspire::testing {

class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) { }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type_;
};

} // namespace larkspire::testing
