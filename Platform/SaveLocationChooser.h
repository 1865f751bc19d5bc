#pragma once

// Asks the person where to save a file, as a modal save dialog.
//
// Implementations: DialogSaveLocationChooser (App/, Qt's file dialog) and
// InactiveSaveLocationChooser (no dialog: every request is cancelled).

#include <QString>

#include <optional>

namespace larkspire {

class SaveLocationChooser {
public:
    struct Request {
        QString suggestedName;
        QString title;
    };

    virtual ~SaveLocationChooser() = default;
    // The chosen path; none when the person cancelled.
    virtual std::optional<QString> choose(const Request& request) = 0;
};

} // namespace larkspire
