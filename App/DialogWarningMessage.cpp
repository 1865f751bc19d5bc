/*
 * Fills the dialog of one shared message window and then opens it; nothing comes back to the
 * caller, not even when the window cannot be loaded.
 */
#include "App/DialogWarningMessage.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QPointer>
#include <QQuickWindow>
#include <qpa/qplatformdialoghelper.h>

namespace larkspire {

namespace {

QPointer<QQuickWindow>& message()
{
    // As a QPointer it turns null when the window is deleted, and the next warning then loads a
    // new one.
    static QPointer<QQuickWindow> shared;
    return shared;
}

} // namespace

void DialogWarningMessage::show(const QString& title, const QString& text)
{
    QPointer<QQuickWindow>& shared = message();
    QObject* dialog = DialogWindowLoader::dialogIn(shared, QStringLiteral("MessageWindow.qml"));
    if (dialog == nullptr) {
        return;
    }
    dialog->setProperty("buttons", int(QPlatformDialogHelper::Ok));
    dialog->setProperty("title", title);
    dialog->setProperty("text", text);
    DialogWindowLoader::present(*shared);
}

QQuickWindow* DialogWarningMessage::window()
{
    return message();
}

} // namespace larkspire
