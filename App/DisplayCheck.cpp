#include "App/DisplayCheck.h"

#include <QtGlobal>

namespace larkspire::DisplayCheck {

QString problemForStart()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal") {
        return {};
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        return {};
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral("this Wayland session has no X server (XWayland); Larkspire needs X11 "
                              "to place the notch above other windows. Start it in an X11 session.");
    }
    return QStringLiteral("no display to show the notch on (DISPLAY is not set). Start Larkspire from a "
                          "desktop session, or set DISPLAY to a running X server.");
}

bool needsX11Platform()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace larkspire::DisplayCheck
