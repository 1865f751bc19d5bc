#pragma once

// The program's one colour panel, Qt's colour dialog shown without blocking:
// showing a colour brings the panel forward with that colour chosen.

#include <QColor>
#include <QPointer>

class QColorDialog;

namespace larkspire {

class DialogColorPanel {
public:
    DialogColorPanel() = delete;

    static void show(const QColor& color);

private:
    static QPointer<QColorDialog>& panel();
};

} // namespace larkspire
