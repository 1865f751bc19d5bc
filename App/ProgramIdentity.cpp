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
    return QIcon(QStringLiteral(":/App/Resources/AppIcon.svg"));
}

void apply(QWindow& window)
{
    window.setIcon(icon());
    X11WindowClass::set(window.winId(), desktopId(), className());
}

} // namespace larkspire::ProgramIdentity
