/*
 * Answers both settings with nullopt, which is distinct from false or an empty path, and drops
 * writes, so a value set here cannot be read back.
 */
#pragma once

// No screenshot tool settings: nothing is read and nothing changes.

#include "Platform/ScreenCaptureSystemSettings.h"

namespace larkspire {

class InactiveScreenCaptureSystemSettings final : public ScreenCaptureSystemSettings {
public:
    bool isAvailable() const override { return false; }
    std::optional<bool> floatingThumbnailEnabled() const override { return std::nullopt; }
    void setFloatingThumbnailEnabled(std::optional<bool>) override { }
    std::optional<QString> screenshotLocation() const override { return std::nullopt; }
    void setScreenshotLocation(const std::optional<QString>&) override { }
    // Restarts nothing, whichever flag is passed.
    void restartSystemInterface(bool) override { }
};

} // namespace larkspire
