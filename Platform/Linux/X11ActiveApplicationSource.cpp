/*
 * Reads the active window from the root window's property and caches its description until the
 * server announces a change. The first call that finds a connection installs a native event
 * filter, which only clears the current flag; the next query then does the reading. A window is
 * described again only if it differs from the cached one.
 */
#include "Platform/Linux/X11ActiveApplicationSource.h"

#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowActivator.h"
#include "Platform/Linux/X11WindowProperty.h"

#include <QCoreApplication>

namespace larkspire {

namespace {

std::optional<QString> textProperty(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    const auto property = X11WindowProperty::read(connection, window, X11Connection::atom(name), 256);
    if (!property || property->format != 8 || property->bytes.isEmpty()) {
        return std::nullopt;
    }
    // Keeps the text before the first NUL, so a terminator or further strings do not end up in the
    // id.
    return QString::fromUtf8(property->bytes).section(QLatin1Char('\0'), 0, 0);
}

// A desktop-file path's base name without ".desktop".
QString desktopFileId(const QString& value)
{
    // "/usr/share/applications/org.kde.kate.desktop" becomes "org.kde.kate"; a value without a
    // slash or suffix stays as it is.
    QString id = value.section(QLatin1Char('/'), -1);
    if (id.endsWith(QLatin1String(".desktop"))) {
        id.chop(8);
    }
    return id;
}

// Each property is optional: one that is missing or has another format leaves its field at the
// default.
ActiveApplication describe(xcb_connection_t* connection, xcb_window_t window)
{
    ActiveApplication application;
    application.window = window;
    if (const auto pid = X11WindowProperty::read(connection, window, X11Connection::atom("_NET_WM_PID"), 1);
        pid && pid->format == 32 && pid->items.size() == 1) {
        application.processId = pid->items.front();
    }
    if (const auto wmClass = X11WindowProperty::read(connection, window, XCB_ATOM_WM_CLASS, 256);
        wmClass && wmClass->format == 8) {
        // Two NUL-terminated strings: instance, then class.
        const QList<QByteArray> parts = wmClass->bytes.split('\0');
        // "navigator\0Firefox\0" splits into "navigator", "Firefox" and an empty part. value()
        // gives an empty array past the end, so a property with a single string is handled too.
        if (!parts.value(0).isEmpty()) {
            application.applicationId = QString::fromUtf8(parts.value(0));
        }
        if (!parts.value(1).isEmpty()) {
            application.name = QString::fromUtf8(parts.value(1));
        }
    }
    // Runs after WM_CLASS because either of these ids replaces the instance name set above; the
    // GTK one is preferred when both exist.
    if (auto id = textProperty(connection, window, "_GTK_APPLICATION_ID")) {
        application.applicationId = *id;
    } else if (auto file = textProperty(connection, window, "_KDE_NET_WM_DESKTOP_FILE")) {
        application.applicationId = desktopFileId(*file);
    }
    return application;
}

} // namespace

std::optional<ActiveApplication> X11ActiveApplicationSource::activeApplication()
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    const xcb_window_t root = X11Connection::rootWindow();
    if (connection == nullptr || root == 0) {
        return std::nullopt;
    }
    // Done once, and only when a connection exists, so calls made earlier simply try again later.
    // The filter compares events with these two values, so they are set before it is installed.
    if (root_ == 0) {
        root_ = root;
        activeWindowAtom_ = X11Connection::atom("_NET_ACTIVE_WINDOW");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    if (isCurrent_) {
        return cached_;
    }
    // Marked before the read: a change announced while the answer is on its way is read again.
    isCurrent_ = true;
    const auto active = X11WindowProperty::read(connection, root, activeWindowAtom_, 1);
    const std::optional<xcb_window_t> window = active ? active->singleWindow() : std::nullopt;
    if (!window) {
        // The empty answer is cached as well: until the next announced change, calls return it
        // without asking the server.
        cached_.reset();
        return std::nullopt;
    }
    // A new announcement naming the same window keeps the old description, which saves the
    // property reads.
    if (!cached_ || cached_->window != *window) {
        cached_ = describe(connection, *window);
    }
    return cached_;
}

bool X11ActiveApplicationSource::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client through SendEvent; masking it off leaves the
    // event type.
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->window == root_ && property->atom == activeWindowAtom_) {
            isCurrent_ = false;
        }
    }
    // Returning false leaves the event to Qt and other filters, which may need it too.
    return false;
}

bool X11ActiveApplicationSource::activate(quint32 window)
{
    if (X11Connection::qtConnection() == nullptr || window == 0) {
        return false;
    }
    X11WindowActivator::activateWindow(window);
    return true;
}

} // namespace larkspire
