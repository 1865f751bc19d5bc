#pragma once

// Makes the windows that hold the program's Qt Quick dialogs. Qt Quick draws a
// dialog inside a window, so each dialog comes with a small window of its own
// (a view of this module). Nothing is loaded before the first dialog asks: the
// one engine of all dialogs is made then, and lives until the application ends,
// deleting its windows first, before the windowing system goes.

#include <QPointer>
#include <QString>

class QQuickWindow;

namespace larkspire {

class DialogWindowLoader {
public:
    DialogWindowLoader() = delete;

    // A new hidden window of the view `file` of this module; null when it did not load (the engine warns why).
    static QQuickWindow* create(const QString& file);
    // The dialog `window` holds (its property "dialog"), the window made first when there is none;
    // null when it did not load.
    static QObject* dialogIn(QPointer<QQuickWindow>& window, const QString& file);
    // Shows the window in front of the others and opens its dialog.
    static void present(QQuickWindow& window);
};

} // namespace larkspire
