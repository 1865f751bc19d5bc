#pragma once

// The open dialog as Qt Quick's file dialog in a window of its own: one
// existing file of the requested kinds, starting in the home folder. Qt's
// dialog picks files or folders, never both, so where a folder may be chosen
// the window offers its folder dialog beside it.

#include "App/DialogFileWindow.h"
#include "Platform/OpenFileChooser.h"

namespace larkspire {

class DialogOpenFileChooser final : public OpenFileChooser {
public:
    void begin(const Request& request, Completion completion) override;

    // The window of the dialog; null before the first request.
    QQuickWindow* window() const { return window_.window(); }

private:
    DialogFileWindow window_ {QStringLiteral("OpenFileWindow.qml")};
};

} // namespace larkspire
