#pragma once

// Tells, before Qt starts, whether there is a desktop to show the notch on, so
// that the program can say so plainly instead of failing inside the platform plugin.

#include <QString>

namespace larkspire::DisplayCheck {

// An English sentence saying why the program cannot start here, or an empty string.
QString problemForStart();

// An English sentence saying that the X display Qt is going to use cannot be
// reached, or an empty string (also when Qt is not going to use X11).
QString problemReachingDisplay();

// True when Qt must be told to use its X11 platform: an X server is reachable
// and no platform, or Wayland, was asked for. In a Wayland session Qt would
// otherwise pick Wayland, where a window can neither stay above the others nor
// let clicks through, although XWayland offers X11.
bool needsX11Platform();

// The one line said when QT_QPA_PLATFORM asks for Wayland and the program takes
// the session's X server (XWayland) instead; empty when it does not.
QString waylandTakenOverNotice();

} // namespace larkspire::DisplayCheck
