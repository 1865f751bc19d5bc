/*
 * Passes a folder request to the file window, then labels the dialog and presents it.
 */
#include "App/DialogFolderChooser.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QQuickWindow>

namespace larkspire {

void DialogFolderChooser::begin(const Request& request, Completion completion)
{
    QObject* dialog = window_.begin(std::move(completion));
    // The completion has already had its none.
    if (dialog == nullptr) {
        return;
    }
    dialog->setProperty("title", request.title);
    dialog->setProperty("acceptLabel", request.acceptLabel);
    DialogWindowLoader::present(*window_.window());
}

} // namespace larkspire
