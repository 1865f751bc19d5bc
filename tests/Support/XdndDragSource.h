#pragma once

// A drag source on a connection of its own to the test session's display.

#include <QByteArrayList>

#include <thread>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include "Support/XDisplayConnection.h"

#include <X11/Xatom.h>

namespace larkspire::testing {

// Another client's drag as XDND sources publish it: a window that takes
// "XdndSelection" and lists its offered types in "XdndTypeList".
class XdndDragSource {
public:
    XdndDragSource()
    {
        if (isOpen()) {
            window_ = XCreateSimpleWindow(display(), DefaultRootWindow(display()), 0, 0, 1, 1, 0, 0, 0);
        }
    }
    XdndDragSource(const XdndDragSource&) = delete;
    XdndDragSource& operator=(const XdndDragSource&) = delete;

    bool isOpen() const { return connection_.isOpen(); }

    void beginDrag(const QByteArrayList& types)
    {
        const std::vector<Atom> atoms = atomsOf(types);
        XChangeProperty(display(), window_, XInternAtom(display(), "XdndTypeList", False), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        takeSelection();
    }
    // A source with few types publishes no list and only answers a request for its targets.
    void beginDragWithoutTypeList()
    {
        XDeleteProperty(display(), window_, XInternAtom(display(), "XdndTypeList", False));
        takeSelection();
    }
    // Answers the next request for the selection's targets, as the source's event
    // loop would, adding `padding` more copies of the first type as a hostile source might.
    std::thread answerTargets(const QByteArrayList& types, std::size_t padding = 0)
    {
        std::vector<Atom> atoms = atomsOf(types);
        atoms.insert(atoms.end(), padding, atoms.front());
        return std::thread([this, atoms = std::move(atoms)] {
            XEvent event;
            do {
                XNextEvent(display(), &event);
            } while (event.type != SelectionRequest);
            const XSelectionRequestEvent& request = event.xselectionrequest;
            answeredRequestor_ = request.requestor;
            answeredProperty_ = request.property;
            XChangeProperty(display(), request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
            XEvent answer {};
            answer.xselection.type = SelectionNotify;
            answer.xselection.requestor = request.requestor;
            answer.xselection.selection = request.selection;
            answer.xselection.target = request.target;
            answer.xselection.property = request.property;
            answer.xselection.time = request.time;
            XSendEvent(display(), request.requestor, False, 0, &answer);
            XSync(display(), False);
        });
    }
    // A type list of the wrong kind, as a broken source might leave it.
    void publishMalformedTypeList()
    {
        const char text[] = "text/uri-list";
        XChangeProperty(display(), window_, XInternAtom(display(), "XdndTypeList", False), XA_STRING, 8,
            PropModeReplace, reinterpret_cast<const unsigned char*>(text), sizeof(text) - 1);
        XSync(display(), False);
    }
    // Whether the window that asked for the targets still carries the answer.
    bool answerIsStillThere()
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display(), answeredRequestor_, answeredProperty_, 0, 0, False, AnyPropertyType, &type,
            &format, &count, &remaining, &data);
        if (data != nullptr) {
            XFree(data);
        }
        return type != None;
    }
    // Takes the drag selection `times` times over, as a busy client would.
    void takeSelectionRepeatedly(int times)
    {
        for (int index = 0; index < times; ++index) {
            XSetSelectionOwner(display(), XInternAtom(display(), "XdndSelection", False), window_, CurrentTime);
        }
        XSync(display(), False);
    }
    void destroyWindow()
    {
        XDestroyWindow(display(), window_);
        XSync(display(), False);
    }

private:
    Display* display() const { return connection_.display(); }
    std::vector<Atom> atomsOf(const QByteArrayList& types) const
    {
        std::vector<Atom> atoms;
        for (const QByteArray& type : types) {
            atoms.push_back(XInternAtom(display(), type.constData(), False));
        }
        return atoms;
    }
    void takeSelection()
    {
        XSetSelectionOwner(display(), XInternAtom(display(), "XdndSelection", False), window_, CurrentTime);
        XSync(display(), False);
    }

    XDisplayConnection connection_;
    Window window_ = 0;
    Window answeredRequestor_ = 0;
    Atom answeredProperty_ = None;
};

} // namespace larkspire::testing
