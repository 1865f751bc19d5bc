#pragma once

// No previewer: nothing opens.

#include "Platform/FilePreviewer.h"

namespace larkspire {

class InactiveFilePreviewer final : public FilePreviewer {
public:
    void togglePreview(const QUrl&, quint64) override { }
};

} // namespace larkspire
