#pragma once

// The active application on X11: the window of _NET_ACTIVE_WINDOW on the root
// window, named by its application id (_GTK_APPLICATION_ID or
// _KDE_NET_WM_DESKTOP_FILE, else the WM_CLASS instance), its WM_CLASS class and
// its _NET_WM_PID. The root's property is read again only after the server
// announces a change of it (Qt's connection hears the root window's property
// changes), and the names of a window once while it stays active: asked on
// every tick of a poll, an answer costs no round trip to the server. Qt's
// connection may deliver that announcement only after another connection has
// reported the change, so such a report is passed on (activeWindowChanged()).
// Main thread only.

#include "Platform/ActiveApplicationSource.h"

#include <QAbstractNativeEventFilter>

namespace larkspire {

class X11ActiveApplicationSource final : public ActiveApplicationSource, private QAbstractNativeEventFilter {
public:
    std::optional<ActiveApplication> activeApplication() override;
    void activeWindowChanged() override { isCurrent_ = false; }
    bool activate(quint32 window) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::optional<ActiveApplication> cached_;
    quint32 root_ = 0;
    quint32 activeWindowAtom_ = 0;
    // True while no change of the root's property has been announced since it was read.
    bool isCurrent_ = false;
};

} // namespace larkspire
