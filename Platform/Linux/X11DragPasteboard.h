#pragma once

// The XDND drag selection ("XdndSelection") of the X display. Every change of
// its owner, reported by XFixes on a connection of its own, counts as a new
// drag. What a drag offers is read from the one property its source publishes
// for that, "XdndTypeList" on the owner window: only the list of type atoms,
// compared with the types that matter. Nothing else about another
// application's drag is read, and nothing about it is logged.
//
// A source that offers three types or fewer may publish no type list (it sends
// them only to the window under the pointer); it is then asked for its
// "TARGETS", the same list of types, and given a moment to answer. A drag
// whose source does not answer reads as offering nothing. At most 1024 types
// are read, and the answer is deleted from our window whatever its size.
//
// Once opened (at the first look), the connection is read whenever events
// arrive on the main thread's event loop, not only when a caller looks.

#include "Platform/DragPasteboard.h"

#include <QList>
#include <QSocketNotifier>

#include <memory>

#include <optional>

struct _XDisplay;
union _XEvent;

namespace larkspire {

class X11DragPasteboard final : public DragPasteboard {
public:
    // How long the source of a drag without a type list may take to list its types.
    static constexpr int targetsTimeoutMilliseconds = 150;

    X11DragPasteboard() = default;
    ~X11DragPasteboard() override;
    X11DragPasteboard(const X11DragPasteboard&) = delete;
    X11DragPasteboard& operator=(const X11DragPasteboard&) = delete;

    qint64 changeCount() override;
    Offer currentOffer() override;

private:
    bool openConnection();
    void readPendingEvents();
    void deleteTargets();
    void countOwnerChanges();
    // Counts an owner change; true when `event` answers our request for the targets.
    bool handle(const _XEvent& event);
    std::optional<QList<quint32>> readAtomList(unsigned long window, unsigned long property);
    std::optional<QList<quint32>> requestTargets();
    Offer offerOf(const QList<quint32>& types) const;

    _XDisplay* display_ = nullptr;
    bool connectionFailed_ = false;
    int fixesEventBase_ = 0;
    unsigned long selectionAtom_ = 0;
    unsigned long typeListAtom_ = 0;
    unsigned long uriListAtom_ = 0;
    unsigned long fileTrayItemAtom_ = 0;
    unsigned long pngAtom_ = 0;
    unsigned long tiffAtom_ = 0;
    unsigned long targetsAtom_ = 0;
    unsigned long targetsPropertyAtom_ = 0;
    // An unmapped window of ours that receives a source's list of targets.
    unsigned long requestor_ = 0;
    qint64 changeCount_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace larkspire
