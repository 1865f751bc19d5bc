#pragma once

// A warning with one OK button, Qt Quick's message dialog in a window of its own
// that keeps the program's other windows from input until it is closed. The caller
// does not wait. One window serves every warning, made for the first; a new warning
// replaces the one shown.

#include <QString>

class QQuickWindow;

namespace larkspire {

class DialogWarningMessage {
public:
    DialogWarningMessage() = delete;

    static void show(const QString& title, const QString& text);
    // The message's window; null before the first warning.
    static QQuickWindow* window();
};

} // namespace larkspire
