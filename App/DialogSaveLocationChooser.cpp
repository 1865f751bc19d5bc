#include "App/DialogSaveLocationChooser.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QFileInfo>
#include <QQuickWindow>
#include <QUrl>

#include <algorithm>

namespace larkspire {

using namespace Qt::StringLiterals;

void DialogSaveLocationChooser::begin(const Request& request, Completion completion)
{
    // Qt's dialog adds the default suffix only to a path with no dot anywhere,
    // so a name typed without one in a folder such as "~/my.files" kept none.
    QObject* dialog = window_.begin(
        [suffix = request.defaultSuffix, completion = std::move(completion)](const std::optional<QString>& path) {
            if (!path || suffix.isEmpty() || !QFileInfo(*path).suffix().isEmpty() || path->endsWith(u'/')) {
                completion(path);
                return;
            }
            completion(*path + u'.' + suffix);
        });
    if (dialog == nullptr) {
        return;
    }
    QQuickWindow& window = *window_.window();
    dialog->setProperty("title", request.title);
    dialog->setProperty("nameFilters", request.nameFilter.isEmpty() ? QStringList() : QStringList {request.nameFilter});
    dialog->setProperty("defaultSuffix", request.defaultSuffix);
    if (!request.folder.isEmpty()) {
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(request.folder));
    }
    dialog->setProperty("acceptLabel",
        request.acceptLabel.isEmpty() ? window.property("defaultAcceptLabel").toString() : request.acceptLabel);
    window.setModality(request.isModal ? Qt::ApplicationModal : Qt::NonModal);
    DialogWindowLoader::present(window);
    presetName(window, request.suggestedName);
}

void DialogSaveLocationChooser::presetName(QQuickWindow& window, const QString& name)
{
    // Qt Quick's file dialog presets only a file that exists; its own dialog
    // object, which open() placed in the window, holds the name. Qt 6.4's name
    // field shows that name; from Qt 6.8 on the field is apart from it and is
    // filled as typing would fill it.
    const QList<QObject*> parts = window.findChildren<QObject*>();
    const auto own = std::find_if(
        parts.begin(), parts.end(), [](const QObject* part) { return part->inherits("QQuickFileDialogImpl"); });
    if (own != parts.end()) {
        (*own)->setProperty("fileName", name);
    }
    QObject* field = window.findChild<QObject*>(u"fileNameTextField"_s);
    if (field != nullptr && field->property("text").toString() != name) {
        field->setProperty("text", name);
        QMetaObject::invokeMethod(field, "editingFinished");
    }
}

} // namespace larkspire
