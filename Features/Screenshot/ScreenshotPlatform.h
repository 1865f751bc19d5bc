#pragma once

// What the screenshot feature asks of the system: the clipboard, a watch of
// the capture folders, the file manager, the screenshot tool's settings and
// the first frame of a movie. Absent services fall back to their inactive twins.

#include "ScreenshotMonitorService.h"

#include "Platform/DesktopWorkspace.h"
#include "Platform/FileTreeWatching.h"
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
    ScreenshotMonitorService::MovieFrame movieFrame;
};

using ScreenshotPlatformFactory = std::function<ScreenshotPlatform()>;

} // namespace larkspire
