/*
 * Keeps one colour dialog window in a function-local static and reuses it for each colour shown.
 */
#include "App/DialogColorPanel.h"

#include "App/Dialogs/DialogWindowLoader.h"

#include <QPointer>
#include <QQuickWindow>
#include <qpa/qplatformdialoghelper.h>

namespace larkspire {

namespace {

QPointer<QQuickWindow>& panel()
{
    // A QPointer reads null again once its window is destroyed, so no dangling pointer is left
    // here.
    static QPointer<QQuickWindow> shared;
    return shared;
}

} // namespace

void DialogColorPanel::show(const QColor& color)
{
    QPointer<QQuickWindow>& shared = panel();
    QObject* dialog = DialogWindowLoader::dialogIn(shared, QStringLiteral("ColorPanelWindow.qml"));
    if (dialog == nullptr) {
        return;
    }
    // Replaces the whole option set, so the three flags are given together.
    dialog->setProperty("options",
        int(QColorDialogOptions::ShowAlphaChannel | QColorDialogOptions::NoButtons
            | QColorDialogOptions::DontUseNativeDialog));
    dialog->setProperty("selectedColor", color);
    DialogWindowLoader::present(*shared);
}

QQuickWindow* DialogColorPanel::window()
{
    return panel();
}

} // namespace larkspire
