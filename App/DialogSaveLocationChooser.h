#pragma once

// The save dialog as Qt's file dialog: files of the requested kind, folders may be made,
// the suggested name preset in the home folder.

#include "Platform/SaveLocationChooser.h"

namespace larkspire {

class DialogSaveLocationChooser final : public SaveLocationChooser {
public:
    std::optional<QString> choose(const Request& request) override;
};

} // namespace larkspire
