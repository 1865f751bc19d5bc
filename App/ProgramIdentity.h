#pragma once

// How the desktop tells the program's windows from others: the window class
// that names its desktop entry ("larkspire.desktop", the entry the login item
// writes) and the program's icon, which task bars show beside the window.

#include "Platform/Linux/XdgAutostartLoginItem.h"

#include <QIcon>
#include <QString>

class QWindow;

namespace larkspire::ProgramIdentity {

// The desktop entry's id: the window class's instance name.
QString desktopId();
// The window class's class name: the program's name.
QString className();
// Drawn at the sizes task bars and window lists ask for, from PNG files: no icon engine to load.
QIcon icon();
// The same pictures, as the login item's entry names them.
XdgAutostartLoginItem::Icon loginItemIcon();
// Gives `window` the program's icon and window class. Before it is first shown.
void apply(QWindow& window);

} // namespace larkspire::ProgramIdentity
