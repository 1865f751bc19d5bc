#pragma once

// A fresh folder for the files of one basket drop, named by a new UUID,
// inside "Larkspire/Basket" of the user's private runtime folder
// ($XDG_RUNTIME_DIR), never the shared temporary folder: every folder on the
// way must be a real folder (no link) that the user owns and no one else may
// enter, or no folder is made. Removed again once the drop's files are in the
// tray.

#include <QString>

#include <optional>

namespace larkspire {

class BasketIncomingFolder {
public:
    // "Larkspire/Basket" in the runtime folder.
    static QString defaultRoot();

    // None when the root is not private to the user or the folder cannot be made.
    static std::optional<QString> make(const QString& root = defaultRoot());
    static void remove(const QString& folder);
};

} // namespace larkspire
