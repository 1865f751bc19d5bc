#pragma once

// The left button's presses, drag steps and releases from a pointer source
// that sees the whole desktop. Motion is listened for only while the left
// button is down, so moving the pointer about costs nothing. Main thread only.

#include "Platform/GlobalPointerEventSource.h"

#include <QObject>

namespace larkspire {

class LeftButtonDragEvents : public QObject {
    Q_OBJECT
public:
    explicit LeftButtonDragEvents(GlobalPointerEventSource& pointer, QObject* parent = nullptr);

    // Listens for presses and releases; a press in progress is forgotten.
    void start();
    void stop();
    bool isRunning() const { return isRunning_; }

Q_SIGNALS:
    void pressed();
    // The pointer moved, at least once, while the left button was down.
    void dragged();
    void released();

private:
    void listen(bool withMotion);

    GlobalPointerEventSource& pointer_;
    bool isRunning_ = false;
    bool isLeftButtonDown_ = false;
};

} // namespace larkspire
