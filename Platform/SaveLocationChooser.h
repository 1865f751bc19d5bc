#pragma once

// Asks the person where to save a file. The dialog runs without blocking: `begin` returns at once
// and the completion gets the answer; `runModal` is for callers that wait for it.
//
// Implementations: DialogSaveLocationChooser (App/, a Qt Quick file dialog) and
// InactiveSaveLocationChooser (no dialog: every request is cancelled).

#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class SaveLocationChooser {
public:
    struct Request {
        QString suggestedName;
        QString title;
        // The one kind of file offered, as a dialog filter, and the suffix added when the name has none; every
        // file, and the name as typed, when empty.
        QString nameFilter = QStringLiteral("Plain text (*.txt)");
        QString defaultSuffix = QStringLiteral("txt");
        // Whether the program's other windows take no input while the dialog is open.
        bool isModal = false;
        // The folder the dialog opens in; the home folder when empty.
        QString folder {};
        // The default button's title; "Save" when empty.
        QString acceptLabel {};
    };
    // The chosen path; none when the person cancelled. Runs exactly once a request, on the main thread.
    using Completion = std::function<void(const std::optional<QString>& path)>;

    virtual ~SaveLocationChooser() = default;
    // Shows the dialog; a request still open is cancelled first.
    virtual void begin(const Request& request, Completion completion) = 0;

    // Shows the dialog modally and waits for the answer in a nested event loop.
    std::optional<QString> runModal(Request request);
};

} // namespace larkspire
