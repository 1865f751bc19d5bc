#pragma once

// What the screenshot feature asks of the system: the clipboard, a watch of
// the capture folders, the file manager, the screenshot tool's settings and
// the folder dialog. Absent services fall back to their inactive twins.

#include "Platform/DesktopWorkspace.h"
#include "Platform/FileTreeWatching.h"
#include "Platform/FolderChooser.h"
#include "Platform/Pasteboard.h"
#include "Platform/ScreenCaptureSystemSettings.h"

#include <functional>
#include <memory>

namespace larkspire {

struct ScreenshotPlatform {
    std::unique_ptr<Pasteboard> pasteboard;
    std::unique_ptr<FileTreeWatching> watching;
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<ScreenCaptureSystemSettings> systemSettings;
    std::unique_ptr<FolderChooser> folders;
};

using ScreenshotPlatformFactory = std::function<ScreenshotPlatform()>;

} // namespace larkspire
