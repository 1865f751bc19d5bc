#pragma once

// Names a window's class (WM_CLASS: its instance and class name), by which
// task bars and docks match the window with its program's desktop entry. Qt
// names it after the program's file; set before the window is first shown,
// the name holds whatever the file is called.

#include <QString>

namespace larkspire::X11WindowClass {

// False when the program does not run on X11 or `window` is 0.
bool set(quint32 window, const QString& instance, const QString& className);

} // namespace larkspire::X11WindowClass
