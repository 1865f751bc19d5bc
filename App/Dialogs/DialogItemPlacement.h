#pragma once

// Keeps Qt Quick's own dialogs drawn as items of the window that holds them.
// From Qt 6.8 on, such a dialog is drawn in a window of its own, made as it
// opens and laid over ours, while the keyboard stays with our window: what the
// person typed never reached the dialog. The part that draws a dialog is made
// as the dialog first opens, inside its platform helper; the filter sees the
// helper, then that part, come, and has it drawn in our window before it shows.

#include <QObject>

class QQuickWindow;

namespace larkspire {

class DialogItemPlacement final : public QObject {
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
