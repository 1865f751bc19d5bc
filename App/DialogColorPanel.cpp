#include "App/DialogColorPanel.h"

#include <QColorDialog>

namespace larkspire {

QPointer<QColorDialog>& DialogColorPanel::panel()
{
    static QPointer<QColorDialog> shared;
    return shared;
}

void DialogColorPanel::show(const QColor& color)
{
    QPointer<QColorDialog>& shared = panel();
    if (!shared) {
        shared = new QColorDialog;
        shared->setAttribute(Qt::WA_DeleteOnClose);
        shared->setOption(QColorDialog::ShowAlphaChannel);
        shared->setOption(QColorDialog::NoButtons);
    }
    shared->setCurrentColor(color);
    shared->show();
    shared->raise();
    shared->activateWindow();
}

} // namespace larkspire
