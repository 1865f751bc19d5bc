#pragma once

// Pointer buttons and movement anywhere on the desktop, in every application's
// windows and in ours. Only buttons and motion: never keys. Events carry no
// position; listeners that need one ask for the pointer position themselves,
// once per batch of motion. A press carries its time on the clock of the
// timestamps Qt gives the program's own input events, so a listener can tell
// the press that one of its windows took too.

#include <QFlags>
#include <QObject>

namespace larkspire {

enum class PointerButton { left, right, other };

class GlobalPointerEventSource : public QObject {
    Q_OBJECT
public:
    enum class Kind { buttonPress = 1, buttonRelease = 2, motion = 4 };
    Q_DECLARE_FLAGS(Kinds, Kind)

    using QObject::QObject;

    // Listens for `kinds` (replacing what was listened for); false when the
    // desktop offers no such events.
    virtual bool start(Kinds kinds) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    void buttonPressed(larkspire::PointerButton button, quint64 time);
    void buttonReleased(larkspire::PointerButton button);
    // The pointer moved at least once since the last signal.
    void pointerMoved();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GlobalPointerEventSource::Kinds)

} // namespace larkspire
