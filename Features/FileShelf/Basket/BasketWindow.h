#pragma once

// The basket's window: a frameless, translucent tool window that stays above
// the others, never takes the keyboard, and is the drop destination of the
// basket. It takes what BasketDropAcceptance accepts (a copy), tells its
// owner while such a drag hovers over it, and hands the drop over; the views
// inside receive no drag events of their own.

#include <QMimeData>
#include <QQuickWindow>

#include <functional>

class QQmlEngine;

namespace larkspire {

class BasketController;

class BasketWindow : public QQuickWindow {
    Q_OBJECT
public:
    struct DropHandling {
        std::function<void(bool)> setTargeted;
        // True when the drop was taken.
        std::function<bool(const QMimeData&)> handleDrop;
    };

    explicit BasketWindow(DropHandling handling);

    // Puts BasketView, made by `engine` for `controller`, into the window; false (and logged) when it cannot be made.
    bool loadView(QQmlEngine& engine, BasketController& controller);

protected:
    bool event(QEvent* event) override;

private:
    DropHandling handling_;
};

} // namespace larkspire
