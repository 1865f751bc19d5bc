#pragma once

// What the downloads feature asks of the system: a watch of the download
// folders, the file manager, file thumbnails, the folders watched (the
// user's download folder) and the folder where the browsers keep their
// profiles. Absent services fall back to their inactive twins.

#include "Platform/DesktopWorkspace.h"
#include "Platform/FileThumbnails.h"
#include "Platform/FileTreeWatching.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace larkspire {

struct DownloadsPlatform {
    std::unique_ptr<FileTreeWatching> watching;
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<FileThumbnails> thumbnails;
    QStringList folders;
    QString browserConfigHome;
};

using DownloadsPlatformFactory = std::function<DownloadsPlatform()>;

} // namespace larkspire
