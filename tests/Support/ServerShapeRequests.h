#pragma once

// Counts the shape requests the X server takes for one window, bounding and
// input apart, as the server reports them on a connection of its own: every
// request is reported, whether or not it changed the shape.
//
//   testing::ServerShapeRequests requests(window.winId());
//   ... requests.bounding(), requests.input(), requests.reset()

#include <QtGlobal>

// Xlib last: its macros clash with Qt's names.
#include "Support/XDisplayConnection.h"

#include <X11/extensions/shape.h>

namespace larkspire::testing {

class ServerShapeRequests {
public:
    explicit ServerShapeRequests(quint64 window) : window_(window)
    {
        int errorBase = 0;
        if (!connection_.isOpen() || XShapeQueryExtension(display(), &eventBase_, &errorBase) == 0) {
            return;
        }
        XShapeSelectInput(display(), static_cast<Window>(window_), ShapeNotifyMask);
        XSync(display(), False);
        isOpen_ = true;
    }

    bool isOpen() const { return isOpen_; }

    // Since it was made or last reset, of the requests `sender` has flushed (and, for the
    // program's own connection, made) by now.
    int bounding(Display* sender = nullptr) { return read(sender).bounding; }
    int input(Display* sender = nullptr) { return read(sender).input; }
    void reset(Display* sender = nullptr)
    {
        read(sender);
        counts_ = {};
    }

private:
    struct Counts {
        int bounding = 0;
        int input = 0;
    };

    const Counts& read(Display* sender)
    {
        if (!isOpen_) {
            return counts_;
        }
        // The server takes a client's requests in order: once it has answered the sender, it has
        // sent the notices of all the sender's earlier requests, and they come before its answer to us.
        if (sender != nullptr) {
            XSync(sender, False);
        }
        XSync(display(), False);
        while (XPending(display()) > 0) {
            XEvent event;
            XNextEvent(display(), &event);
            if (event.type != eventBase_ + ShapeNotify) {
                continue;
            }
            const auto& shape = reinterpret_cast<const XShapeEvent&>(event);
            if (shape.window != static_cast<Window>(window_)) {
                continue;
            }
            if (shape.kind == ShapeBounding) {
                ++counts_.bounding;
            } else if (shape.kind == ShapeInput) {
                ++counts_.input;
            }
        }
        return counts_;
    }

    Display* display() const { return connection_.display(); }

    XDisplayConnection connection_;
    quint64 window_;
    int eventBase_ = 0;
    bool isOpen_ = false;
    Counts counts_;
};

} // namespace larkspire::testing
