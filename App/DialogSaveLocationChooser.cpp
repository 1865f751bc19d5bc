#include "App/DialogSaveLocationChooser.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QDir>
#include <QQuickWindow>
#include <qpa/qplatformdialoghelper.h>

#include <algorithm>

namespace larkspire {

DialogSaveLocationChooser::~DialogSaveLocationChooser()
{
    if (window_) {
        disconnect(window_, nullptr, this, nullptr);
        window_->hide();
    }
    answer(QUrl());
}

void DialogSaveLocationChooser::begin(const Request& request, Completion completion)
{
    const bool isNew = !window_;
    QObject* dialog = DialogWindowLoader::dialogIn(window_, QStringLiteral("SaveFileWindow.qml"));
    if (dialog == nullptr) {
        completion(std::nullopt);
        return;
    }
    if (isNew) {
        connect(window_, SIGNAL(answered(QUrl)), this, SLOT(answer(QUrl)));
    }
    if (completion_) {
        QMetaObject::invokeMethod(dialog, "reject");
    }
    completion_ = std::move(completion);
    // Qt Quick's own dialog: the window around it is this one.
    dialog->setProperty("options", int(QFileDialogOptions::DontUseNativeDialog));
    dialog->setProperty("title", request.title);
    dialog->setProperty("nameFilters", QStringList {request.nameFilter});
    dialog->setProperty("defaultSuffix", request.defaultSuffix);
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(QDir::homePath()));
    window_->setModality(request.isModal ? Qt::ApplicationModal : Qt::NonModal);
    DialogWindowLoader::present(*window_);
    presetName(*window_, request.suggestedName);
}

QQuickWindow* DialogSaveLocationChooser::window() const
{
    return window_;
}

void DialogSaveLocationChooser::presetName(QQuickWindow& window, const QString& name)
{
    // Qt Quick's file dialog presets only a file that exists; its own dialog
    // object, which open() placed in the window, holds the name field.
    const QList<QObject*> parts = window.findChildren<QObject*>();
    const auto own = std::find_if(
        parts.begin(), parts.end(), [](const QObject* part) { return part->inherits("QQuickFileDialogImpl"); });
    if (own != parts.end()) {
        (*own)->setProperty("fileName", name);
    }
}

void DialogSaveLocationChooser::answer(const QUrl& file)
{
    if (!completion_) {
        return;
    }
    std::exchange(completion_, {})(localPath(file));
}

std::optional<QString> DialogSaveLocationChooser::localPath(const QUrl& file)
{
    if (file.isLocalFile()) {
        return file.toLocalFile();
    }
    // Qt 6.4's dialog answers a typed name as a bare absolute path, without the file scheme.
    if (file.scheme().isEmpty() && QDir::isAbsolutePath(file.path())) {
        return file.path();
    }
    return std::nullopt;
}

} // namespace larkspire
