#pragma once

// Sets up the part that draws each Qt Quick dialog of a window as a dialog
// that is its window's whole content needs it:
// - Only Escape (or closing the window) cancels it. A press beside the dialog,
//   on the window's margin or its own controls (the open dialog's button that
//   swaps in the folder dialog), left the request cancelled and the window gone.
// - From Qt 6.8 on it is drawn as an item of the window, as Qt 6.4 draws it:
//   Qt 6.8 draws it in a window of its own laid over ours, while the keyboard
//   stays with our window, so what the person typed never reached it.
// That part is made as the dialog first opens, inside its platform helper; the
// filter sees the helper, then that part, come, and sets it up before it shows.

#include <QObject>

class QQuickWindow;

namespace larkspire {

class DialogPopupPolicy final : public QObject {
    Q_OBJECT
public:
    // Watches every dialog `window` holds, for as long as the window lives.
    static void keep(QQuickWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace larkspire
