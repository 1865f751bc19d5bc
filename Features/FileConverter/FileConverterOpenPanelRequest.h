#pragma once

// What the converter's open dialog asks: one file of the kinds the converter
// reads (images, videos, audio, archives), or a folder, confirmed by "Choose".

#include "Platform/OpenFileChooser.h"

namespace larkspire {

class FileConverterOpenPanelRequest {
public:
    FileConverterOpenPanelRequest() = delete;

    static OpenFileChooser::Request make();
};

} // namespace larkspire
