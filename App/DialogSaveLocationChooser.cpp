#include "App/DialogSaveLocationChooser.h"

#include <QDir>
#include <QFileDialog>

namespace larkspire {

std::optional<QString> DialogSaveLocationChooser::choose(const Request& request)
{
    QFileDialog dialog(nullptr, request.title, QDir::home().filePath(request.suggestedName), request.nameFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace larkspire
