#include "App/DialogOpenFileChooser.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QDir>
#include <QQuickWindow>
#include <qpa/qplatformdialoghelper.h>

namespace larkspire {

DialogOpenFileChooser::~DialogOpenFileChooser()
{
    if (window_) {
        disconnect(window_, nullptr, this, nullptr);
        window_->hide();
    }
    answer(QUrl());
}

void DialogOpenFileChooser::begin(const Request& request, Completion completion)
{
    const bool isNew = !window_;
    QObject* dialog = DialogWindowLoader::dialogIn(window_, QStringLiteral("OpenFileWindow.qml"));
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
    dialog->setProperty("options", int(QFileDialogOptions::DontUseNativeDialog));
    dialog->setProperty("title", request.title);
    dialog->setProperty("acceptLabel", request.acceptLabel);
    dialog->setProperty("nameFilters", request.nameFilters);
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(QDir::homePath()));
    DialogWindowLoader::present(*window_);
}

QQuickWindow* DialogOpenFileChooser::window() const
{
    return window_;
}

void DialogOpenFileChooser::answer(const QUrl& file)
{
    if (!completion_) {
        return;
    }
    std::exchange(completion_, {})(file.isLocalFile() ? std::optional(file.toLocalFile()) : std::nullopt);
}

} // namespace larkspire
