#pragma once

// Asks the person for one existing file (or, where the request allows it, one
// folder) to open. The dialog runs without
// blocking: `begin` returns at once and the completion gets the answer.
//
// Implementations: DialogOpenFileChooser (App/, a Qt Quick file dialog) and
// InactiveOpenFileChooser (no dialog: every request is cancelled).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace larkspire {

class OpenFileChooser {
public:
    struct Request {
        QString title;
        // The text of the confirm button.
        QString acceptLabel;
        // The kinds of file offered, as dialog filters ("Audio (*.wav *.ogg)"); empty: every file.
        QStringList nameFilters;
        // Whether a folder may be chosen instead of a file.
        bool allowsFolders = false;
    };
    // The chosen path; none when the person cancelled. Runs exactly once a request, on the main thread.
    using Completion = std::function<void(const std::optional<QString>& path)>;

    virtual ~OpenFileChooser() = default;
    // Shows the dialog; a request still open is cancelled first.
    virtual void begin(const Request& request, Completion completion) = 0;

protected:
    OpenFileChooser() = default;
    OpenFileChooser(const OpenFileChooser&) = default;
    OpenFileChooser& operator=(const OpenFileChooser&) = default;
};

} // namespace larkspire
