#pragma once

// A watched folder that goes away under the watch and comes back, as a user
// makes it happen: deleted with everything in it, or renamed away (its old
// name then free), and made again, empty, at its old path.
//
//   for (const testing::FolderLoss loss : testing::folderLosses) {
//       ASSERT_TRUE(testing::loseFolder(downloads, loss));
//       ASSERT_TRUE(testing::remakeFolder(downloads));
//   }

#include <QDir>
#include <QFile>
#include <QString>

namespace larkspire::testing {

enum class FolderLoss { deleted, renamedAway };

inline constexpr FolderLoss folderLosses[] = {FolderLoss::deleted, FolderLoss::renamedAway};

inline const char* folderLossName(FolderLoss loss)
{
    return loss == FolderLoss::deleted ? "deleted" : "renamed away";
}

// Where a folder renamed away goes: beside it, so on the same file system.
inline QString renamedAwayPath(const QString& folder)
{
    return folder + QStringLiteral(".moved");
}

// True when `folder` no longer exists at its path.
inline bool loseFolder(const QString& folder, FolderLoss loss)
{
    if (loss == FolderLoss::deleted) {
        return QDir(folder).removeRecursively() && !QFile::exists(folder);
    }
    QDir(renamedAwayPath(folder)).removeRecursively();
    return QDir().rename(folder, renamedAwayPath(folder)) && !QFile::exists(folder);
}

inline bool remakeFolder(const QString& folder)
{
    return QDir().mkpath(folder);
}

} // namespace larkspire::testing
