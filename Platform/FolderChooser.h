#pragma once

// Asks the person for a folder. The dialog runs without blocking: `begin`
// returns at once and the completion gets the answer.
//
// Implementations: DialogFolderChooser (App/, Qt Quick's folder dialog) and
// InactiveFolderChooser (no dialog: every request is cancelled).

#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class FolderChooser {
public:
    struct Request {
        QString title;
        // The text of the confirm button.
        QString acceptLabel;
    };
    // The chosen folder's path; none when the person cancelled. Runs exactly once a request, on the main thread.
    using Completion = std::function<void(const std::optional<QString>& path)>;

    virtual ~FolderChooser() = default;
    // Shows the dialog; a request still open is cancelled first.
    virtual void begin(const Request& request, Completion completion) = 0;

protected:
    FolderChooser() = default;
    FolderChooser(const FolderChooser&) = default;
    FolderChooser& operator=(const FolderChooser&) = default;
};

} // namespace larkspire
