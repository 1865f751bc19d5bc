/*
 * Gives a window the icon and window class that tie it to the desktop entry. One list of picture
 * sizes feeds both the window icon and the login item's icon, so the two use the same resource
 * files.
 */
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

namespace {

constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128};

QString iconFile(int size)
{
    return QStringLiteral(":/App/Resources/AppIcon-%1.png").arg(size);
}

} // namespace

QIcon icon()
{
    QIcon icon;
    for (const int size : iconSizes) {
        icon.addFile(iconFile(size), QSize(size, size));
    }
    return icon;
}

XdgAutostartLoginItem::Icon loginItemIcon()
{
    XdgAutostartLoginItem::Icon icon {desktopId(), {}};
    for (const int size : iconSizes) {
        icon.pictures.append({size, iconFile(size)});
    }
    return icon;
}

void apply(QWindow& window)
{
    window.setIcon(icon());
    // winId() creates the native window if there is none yet, so the class can be set before the
    // first show.
    X11WindowClass::set(window.winId(), desktopId(), className());
}

} // namespace larkspire::ProgramIdentity
