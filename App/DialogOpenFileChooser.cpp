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
    window_.window()->setProperty("allowsFolders", request.allowsFolders);
    DialogWindowLoader::present(*window_.window());
}

} // namespace larkspire
