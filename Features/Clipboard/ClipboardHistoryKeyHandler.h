#pragma once

// What a key pressed in the open history panel does to its model: move the
// selection, cycle the filter, pin, delete, edit the search text, deliver the
// selected entry or close. Ctrl stands where other desktops use Command, Alt
// where they use Option. Every key is taken, whatever it does.

#include "ClipboardHistoryDelivery.h"

#include "Core/Data/ClipboardHistoryRecord.h"

#include <QString>

#include <functional>

class QKeyEvent;

namespace larkspire {

class ClipboardHistoryModel;

class ClipboardHistoryKeyHandler {
public:
    struct Actions {
        std::function<void(const ClipboardHistoryRecord&, ClipboardHistoryDelivery)> deliver;
        std::function<void()> close;
        // Whether Return can paste (a window to paste into, keys that can be sent).
        std::function<bool()> canPaste;
    };

    // The step that jumps to either end of the list.
    static constexpr qint64 endStep = (qint64(1) << 62) - 1;
    static constexpr qint64 pageStep = 6;

    static void handle(const QKeyEvent& event, ClipboardHistoryModel& model, const Actions& actions);

    // Without trailing whitespace and the word before it.
    static QString removingLastWord(const QString& text);
    // The characters of a key press that are text: no control characters and
    // nothing of the private-use range where special keys are reported.
    static QString typedText(const QString& text);
};

} // namespace larkspire
