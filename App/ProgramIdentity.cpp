#include "App/ProgramIdentity.h"

#include "Platform/Linux/X11WindowClass.h"

#include <QWindow>

namespace larkspire::ProgramIdentity {

QString desktopId()
{
    return QStringLiteral("larkspire");
}

QString className()
{
    return QStringLiteral("Larkspire");
}

QIcon icon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/App/Resources/AppIcon-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

void apply(QWindow& window)
{
    window.setIcon(icon());
    X11WindowClass::set(window.winId(), desktopId(), className());
}

} // namespace larkspire::ProgramIdentity
