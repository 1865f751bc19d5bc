#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQuick/private/qquickwindow_p.h>

#include <atomic>

namespace larkspire {

// Counts the frames a window draws although none of its items changed since the
// last one: what asks for a frame while a frame is being made (an item laid out
// or re-shaped then) brings a second frame with nothing new in it.
class UnchangedFrameCounter {
public:
    explicit UnchangedFrameCounter(QQuickWindow* window)
    {
        // On the thread that renders the window, while the window's items wait.
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this, window] {
                if (QQuickWindowPrivate::get(window)->dirtyItemList == nullptr) {
                    ++unchanged_;
                }
            },
            Qt::DirectConnection);
    }

    int unchanged() const { return unchanged_.load(); }
    void reset() { unchanged_ = 0; }

private:
    std::atomic<int> unchanged_ = 0;
};

} // namespace larkspire
