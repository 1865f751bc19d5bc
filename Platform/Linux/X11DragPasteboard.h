#pragma once

// The XDND drag selection ("XdndSelection") of the X display. Every change of
// its owner, reported by XFixes on a connection of its own, counts as a new
// drag. What a drag offers is read from the one property its source publishes
// for that, "XdndTypeList" on the owner window: only the list of type atoms,
// compared with the two types that matter. Nothing else about another
// application's drag is read, and nothing about it is logged.
//
// A source that offers three types or fewer may publish no type list (it sends
// them only to the window under the pointer); such a drag reads as offering
// nothing.

#include "Platform/DragPasteboard.h"

struct _XDisplay;

namespace larkspire {

class X11DragPasteboard final : public DragPasteboard {
public:
    X11DragPasteboard() = default;
    ~X11DragPasteboard() override;
    X11DragPasteboard(const X11DragPasteboard&) = delete;
    X11DragPasteboard& operator=(const X11DragPasteboard&) = delete;

    qint64 changeCount() override;
    Offer currentOffer() override;

private:
    bool openConnection();
    void countOwnerChanges();

    _XDisplay* display_ = nullptr;
    bool connectionFailed_ = false;
    int fixesEventBase_ = 0;
    unsigned long selectionAtom_ = 0;
    unsigned long typeListAtom_ = 0;
    unsigned long uriListAtom_ = 0;
    unsigned long fileTrayItemAtom_ = 0;
    qint64 changeCount_ = 0;
};

} // namespace larkspire
