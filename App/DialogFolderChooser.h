#pragma once

// The folder dialog as Qt Quick's folder dialog in a window of its own,
// starting in the home folder.

#include "App/DialogFileWindow.h"
#include "Platform/FolderChooser.h"

namespace larkspire {

class DialogFolderChooser final : public FolderChooser {
public:
    void begin(const Request& request, Completion completion) override;

    // The window of the dialog; null before the first request.
    QQuickWindow* window() const { return window_.window(); }

private:
    DialogFileWindow window_ {QStringLiteral("FolderWindow.qml")};
};

} // namespace larkspire
