/*
 * Carries one file request at a time from begin() to its callback. The window's answered signal
 * reaches answer(), which turns the url into a local path and hands it to the stored callback.
 */
#include "App/DialogFileWindow.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QDir>
#include <QQuickWindow>
#include <qpa/qplatformdialoghelper.h>

namespace larkspire {

DialogFileWindow::DialogFileWindow(QString view) : view_(std::move(view))
{
}

DialogFileWindow::~DialogFileWindow()
{
    // Disconnected before hiding, so that the window can no longer answer; the empty url below
    // gives a pending request its none.
    if (window_) {
        disconnect(window_, nullptr, this, nullptr);
        window_->hide();
    }
    answer(QUrl());
}

QObject* DialogFileWindow::begin(Answer answer)
{
    const bool isNew = !window_;
    QObject* dialog = DialogWindowLoader::dialogIn(window_, view_);
    if (dialog == nullptr) {
        answer(std::nullopt);
        return nullptr;
    }
    if (isNew) {
        connect(window_, SIGNAL(answered(QUrl)), this, SLOT(answer(QUrl)));
    }
    // Must come before answer_ is replaced, or the old request's cancellation would reach the new
    // callback.
    if (answer_) {
        QMetaObject::invokeMethod(dialog, "reject");
    }
    answer_ = std::move(answer);
    // Qt Quick's own dialog: the window around it is this one.
    dialog->setProperty("options", int(QFileDialogOptions::DontUseNativeDialog));
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(QDir::homePath()));
    return dialog;
}

QQuickWindow* DialogFileWindow::window() const
{
    return window_;
}

void DialogFileWindow::answer(const QUrl& file)
{
    if (!answer_) {
        return;
    }
    // Empties answer_ before the call, so a callback that begins another request does not have its
    // new answer wiped.
    std::exchange(answer_, {})(localPath(file));
}

std::optional<QString> DialogFileWindow::localPath(const QUrl& file)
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
