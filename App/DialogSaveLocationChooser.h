#pragma once

// The save dialog as Qt Quick's file dialog in a window of its own: files of the
// requested kind, the suggested name preset in the home folder, the default suffix
// added by the dialog to a name without one. The window is made on the first request and kept.

#include "App/DialogFileWindow.h"
#include "Platform/SaveLocationChooser.h"

namespace larkspire {

class DialogSaveLocationChooser final : public QObject, public SaveLocationChooser {
    Q_OBJECT
public:
    void begin(const Request& request, Completion completion) override;

    // The window of the dialog; null before the first request.
    QQuickWindow* window() const { return window_.window(); }

private:
    static void presetName(QQuickWindow& window, const QString& name);

    DialogFileWindow window_ {QStringLiteral("SaveFileWindow.qml")};
};

} // namespace larkspire
