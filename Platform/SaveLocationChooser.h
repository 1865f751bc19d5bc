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
        // The one kind of file offered, as a dialog filter, and the suffix added when the name has none.
        QString nameFilter = QStringLiteral("Plain text (*.txt)");
        QString defaultSuffix = QStringLiteral("txt");
    };

    virtual ~SaveLocationChooser() = default;
    // The chosen path; none when the person cancelled.
    virtual std::optional<QString> choose(const Request& request) = 0;
};

} // namespace larkspire
