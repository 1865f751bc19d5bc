/*
 * Turns QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY into decisions and messages for the start.
 * Apart from one trial connection to the X server, it only reads the environment, anew on each
 * call, so an answer holds for the variables as they stand then.
 */
#include "App/DisplayCheck.h"

#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace larkspire::DisplayCheck {

namespace {

// "wayland", "wayland-egl", or a list that tries Wayland first ("wayland;xcb").
bool asksForWaylandBesideX11()
{
    // Only the head of the list counts: "wayland;xcb" matches, "xcb;wayland" does not.
    return qgetenv("QT_QPA_PLATFORM").startsWith("wayland") && !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace

QString problemForStart()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal") {
        return {};
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        return {};
    }
    // Reached only with DISPLAY empty, so a Wayland session that offers XWayland has already
    // passed.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral("this Wayland session has no X server (XWayland); Larkspire needs X11 "
                              "to place the notch above other windows. Start it in an X11 session.");
    }
    return QStringLiteral("no display to show the notch on (DISPLAY is not set). Start Larkspire from a "
                          "desktop session, or set DISPLAY to a running X server.");
}

QString problemReachingDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((!platform.isEmpty() && !platform.startsWith("xcb") && !asksForWaylandBesideX11())
        || qEnvironmentVariableIsEmpty("DISPLAY")) {
        return {};
    }
    // A null name makes xcb read DISPLAY itself. xcb_connect() returns a connection object even
    // when it fails, so the error is asked for separately and the object is disconnected in both
    // cases.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached) {
        return {};
    }
    return QStringLiteral("cannot reach the X display \"%1\" (DISPLAY). Start Larkspire from a desktop "
                          "session, or set DISPLAY to a running X server.")
        .arg(qEnvironmentVariable("DISPLAY"));
}

bool needsX11Platform()
{
    // An empty variable counts as unset. With "xcb" asked for, the answer is false, as Qt takes
    // X11 by itself.
    return (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        || asksForWaylandBesideX11();
}

QString waylandTakenOverNotice()
{
    if (!asksForWaylandBesideX11()) {
        return {};
    }
    return QStringLiteral("QT_QPA_PLATFORM asks for Wayland, where the notch can neither stay above other windows "
                          "nor let clicks through; Larkspire runs on this session's X server (DISPLAY \"%1\") instead.")
        .arg(qEnvironmentVariable("DISPLAY"));
}

} // namespace larkspire::DisplayCheck
