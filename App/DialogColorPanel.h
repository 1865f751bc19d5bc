#pragma once

// The program's one colour panel, Qt Quick's colour dialog with alpha in a window of
// its own, shown without blocking: showing a colour brings the panel forward with
// that colour chosen. The window is made the first time a colour is shown.

#include <QColor>

class QQuickWindow;

namespace larkspire {

class DialogColorPanel {
public:
    DialogColorPanel() = delete;

    static void show(const QColor& color);
    // The panel's window; null before the first colour was shown.
    static QQuickWindow* window();
};

} // namespace larkspire
