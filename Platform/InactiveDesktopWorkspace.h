#pragma once

// No desktop to open anything with.

#include "Platform/DesktopWorkspace.h"

namespace larkspire {

class InactiveDesktopWorkspace final : public DesktopWorkspace {
public:
    bool openURL(const QUrl&) override { return false; }
    bool revealFile(const QUrl&) override { return false; }
    bool openTerminal() override { return false; }
};

} // namespace larkspire
