#pragma once

// The program's own part of the shared temporary folder, "Larkspire-<uid>",
// where work in progress is staged (AirDrop batches, quick-action copies).
// Another user can plant a folder or a link there first, so every folder on
// the way is made 0700 and must then be a real folder (lstat: no link) that
// we own and no one else may enter; otherwise nothing is made there.

#include <QString>

#include <optional>

namespace larkspire {

class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder() = delete;

    // "<temporary folder>/Larkspire-<uid>/<area>".
    static QString path(const QString& area);
    // A real folder of ours that no one else may enter (any folder, not only temporary ones).
    static bool isPrivate(const QString& path);
    // Makes the area's folder (and "Larkspire-<uid>") where missing; true when both are private.
    static bool ensure(const QString& areaPath);
    // A new folder named by a UUID inside the area's folder; none when the area is not private.
    static std::optional<QString> makeUniqueFolder(const QString& areaPath);
};

} // namespace larkspire
