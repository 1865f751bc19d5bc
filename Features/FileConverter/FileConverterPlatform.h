#pragma once

// What the converter asks of the system: the open dialog for the file or
// folder to convert, the save dialog for where the output goes, the image
// codecs Qt lacks, the file manager that shows the written file, and the
// settings window opened at the converter's page. Absent services fall back
// to their inactive twins.

#include "Platform/DesktopWorkspace.h"
#include "Platform/ImageCodecs.h"
#include "Platform/OpenFileChooser.h"
#include "Platform/SaveLocationChooser.h"

#include <functional>
#include <memory>

namespace larkspire {

struct FileConverterPlatform {
    std::unique_ptr<OpenFileChooser> openPanel;
    std::unique_ptr<SaveLocationChooser> saveLocations;
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<ImageCodecs> imageCodecs;
    std::function<void()> showSettings;
};

using FileConverterPlatformFactory = std::function<FileConverterPlatform()>;

} // namespace larkspire
