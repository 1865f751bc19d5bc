/*
 * Fits the kept open-file window to each request before presenting it; DialogFileWindow delivers
 * the answer.
 */
#include "App/DialogOpenFileChooser.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QQuickWindow>

namespace larkspire {

void DialogOpenFileChooser::begin(const Request& request, Completion completion)
{
    QObject* dialog = window_.begin(std::move(completion));
    if (dialog == nullptr) {
        return;
    }
    dialog->setProperty("title", request.title);
    dialog->setProperty("acceptLabel", request.acceptLabel);
    dialog->setProperty("nameFilters", request.nameFilters);
    QQuickWindow& window = *window_.window();
    // Set on each request, because the kept window would otherwise hold the previous request's
    // value.
    window.setProperty("allowsFolders", request.allowsFolders);
    // Qt Quick's own folder dialog too, in the same window.
    if (auto* folders = window.property("folderDialog").value<QObject*>()) {
        // Copies what begin() has just set, so DontUseNativeDialog holds for both dialogs.
        folders->setProperty("options", dialog->property("options"));
    }
    DialogWindowLoader::present(window);
}

} // namespace larkspire
