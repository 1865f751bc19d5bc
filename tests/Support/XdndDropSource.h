#pragma once

// Another client dropping files on a window, speaking XDND as a file manager
// does: it enters the window with "text/uri-list", moves over it proposing an
// action, offers the actions of its action list, serves the file list to the
// target and releases. The target's answers (XdndStatus, XdndFinished) are
// recorded. The source window's connection is served by a thread of its own,
// so a target in this process can read the files while the test waits:
//
//   XdndDropSource source({"file:///tmp/report.pdf"}, {"XdndActionCopy", "XdndActionMove"});
//   source.enter(target);
//   source.moveTo(target, point, "XdndActionMove");
//   ASSERT_TRUE(waitUntil([&] { return source.status().has_value(); }));
//   source.drop(target);
//   ASSERT_TRUE(waitUntil([&] { return source.finished().has_value(); }));

#include <QByteArray>
#include <QByteArrayList>
#include <QPoint>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include "Support/XDisplayConnection.h"

#include <X11/Xatom.h>
#include <poll.h>

namespace larkspire::testing {

class XdndDropSource {
public:
    // What the target answered: whether it takes the drag (or took the drop), and with which action.
    struct Answer {
        bool accepted = false;
        QByteArray action;
    };

    // `extraTypes`: at most two types offered after "text/uri-list" (their data is never served).
    XdndDropSource(const QByteArrayList& fileUrls, const QByteArrayList& actions, const QByteArrayList& extraTypes = {})
        : extraTypes_(extraTypes)
    {
        if (!isOpen()) {
            return;
        }
        for (const QByteArray& url : fileUrls) {
            uriList_ += url + "\r\n";
        }
        window_ = XCreateSimpleWindow(owner_.display(), DefaultRootWindow(owner_.display()), 0, 0, 1, 1, 0, 0, 0);
        std::vector<Atom> actionAtoms;
        for (const QByteArray& action : actions) {
            actionAtoms.push_back(atom(owner_.display(), action));
        }
        XChangeProperty(owner_.display(), window_, atom(owner_.display(), "XdndActionList"), XA_ATOM, 32,
            PropModeReplace, reinterpret_cast<const unsigned char*>(actionAtoms.data()),
            static_cast<int>(actionAtoms.size()));
        XSetSelectionOwner(owner_.display(), atom(owner_.display(), "XdndSelection"), window_, CurrentTime);
        XSync(owner_.display(), False);
        server_ = std::thread([this] { serve(); });
    }
    ~XdndDropSource()
    {
        stopping_ = true;
        if (server_.joinable()) {
            server_.join();
        }
    }
    XdndDropSource(const XdndDropSource&) = delete;
    XdndDropSource& operator=(const XdndDropSource&) = delete;

    bool isOpen() const { return owner_.isOpen() && sender_.isOpen(); }

    void enter(unsigned long target)
    {
        std::vector<long> data {
            static_cast<long>(window_), 5L << 24, static_cast<long>(atom(sender_.display(), "text/uri-list")), 0, 0};
        for (qsizetype i = 0; i < std::min<qsizetype>(extraTypes_.size(), 2); ++i) {
            data[static_cast<std::size_t>(3 + i)] = static_cast<long>(atom(sender_.display(), extraTypes_.at(i)));
        }
        send(target, "XdndEnter", data);
    }
    void moveTo(unsigned long target, QPoint rootPoint, const QByteArray& action)
    {
        send(target, "XdndPosition",
            {static_cast<long>(window_), 0, (static_cast<long>(rootPoint.x()) << 16) | rootPoint.y(), CurrentTime,
                static_cast<long>(atom(sender_.display(), action))});
    }
    void drop(unsigned long target) { send(target, "XdndDrop", {static_cast<long>(window_), 0, CurrentTime, 0, 0}); }

    std::optional<Answer> status() const
    {
        const std::lock_guard lock(mutex_);
        return status_;
    }
    std::optional<Answer> finished() const
    {
        const std::lock_guard lock(mutex_);
        return finished_;
    }

private:
    static Atom atom(Display* display, const QByteArray& name) { return XInternAtom(display, name.constData(), False); }

    void send(unsigned long target, const QByteArray& type, std::vector<long> data)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = atom(sender_.display(), type);
        event.xclient.format = 32;
        for (std::size_t i = 0; i < data.size(); ++i) {
            event.xclient.data.l[i] = data[i];
        }
        XSendEvent(sender_.display(), target, False, NoEventMask, &event);
        XSync(sender_.display(), False);
    }

    void serve()
    {
        pollfd descriptor {ConnectionNumber(owner_.display()), POLLIN, 0};
        while (!stopping_) {
            if (XPending(owner_.display()) == 0) {
                poll(&descriptor, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(owner_.display(), &event);
            if (event.type == SelectionRequest) {
                answerSelectionRequest(event.xselectionrequest);
            } else if (event.type == ClientMessage) {
                record(event.xclient);
            }
        }
    }

    void answerSelectionRequest(const XSelectionRequestEvent& request)
    {
        XEvent answer {};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.time = request.time;
        answer.xselection.property = None;
        if (request.target == atom(owner_.display(), "text/uri-list")) {
            XChangeProperty(owner_.display(), request.requestor, request.property, request.target, 8, PropModeReplace,
                reinterpret_cast<const unsigned char*>(uriList_.constData()), static_cast<int>(uriList_.size()));
            answer.xselection.property = request.property;
        }
        XSendEvent(owner_.display(), request.requestor, False, NoEventMask, &answer);
        XSync(owner_.display(), False);
    }

    void record(const XClientMessageEvent& message)
    {
        const auto actionName = [this](long value) {
            char* name = value != 0 ? XGetAtomName(owner_.display(), static_cast<Atom>(value)) : nullptr;
            const QByteArray text(name != nullptr ? name : "");
            if (name != nullptr) {
                XFree(name);
            }
            return text;
        };
        const std::lock_guard lock(mutex_);
        if (message.message_type == atom(owner_.display(), "XdndStatus")) {
            status_ = Answer {(message.data.l[1] & 1) != 0, actionName(message.data.l[4])};
        } else if (message.message_type == atom(owner_.display(), "XdndFinished")) {
            finished_ = Answer {(message.data.l[1] & 1) != 0, actionName(message.data.l[2])};
        }
    }

    // The source window's connection, read by `server_` alone, and one for the messages the test's
    // thread sends the target: an Xlib connection serves one thread.
    XDisplayConnection owner_;
    XDisplayConnection sender_;
    QByteArrayList extraTypes_;
    Window window_ = 0;
    QByteArray uriList_;
    std::thread server_;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::optional<Answer> status_;
    std::optional<Answer> finished_;
};

} // namespace larkspire::testing
