#pragma once

// Switches the screenshot tool's floating thumbnail off while the notch shows
// captures itself, and puts the user's value back. The value from before is
// written to the user defaults ("screenshotHub.systemOverride.originalThumbnail":
// 1 on, 0 off, -1 unset) before the tool's setting is touched, so a crash
// leaves enough to put it back at the next launch or start. A tool folder
// found inside the raw staging folder is repaired. Where the desktop has no
// such settings, nothing here reads or writes anything. Main thread only.

#include "Platform/ScreenCaptureSystemSettings.h"

#include <optional>

namespace larkspire {

class UserDefaults;

class ScreenshotSystemOverride {
public:
    static const QString originalThumbnailKey;
    static const QString originalLocationKey;

    ScreenshotSystemOverride(ScreenCaptureSystemSettings& system, UserDefaults& defaults);

    // Once at launch, before any monitoring.
    void recoverAbandonedOverride();
    // At each start of monitoring, in this order.
    void repairStrandedLocation();
    void overrideAtStart(bool disableThumbnail);
    // At stop; also when the thumbnail setting is switched off while monitoring runs.
    void restoreThumbnail();
    // The switch turned on while monitoring already runs without the override.
    void overrideNow();

    bool isOverriding() const { return remembered_.has_value(); }

private:
    enum class Saved { none, unset, on, off };

    Saved savedThumbnail() const;
    static std::optional<bool> value(Saved saved);
    void remember(std::optional<bool> previous);
    bool isLocationStranded() const;
    void putBackLocation(bool wait);

    ScreenCaptureSystemSettings& system_;
    UserDefaults& defaults_;
    // Present while overridden: the value from before (absent: unset).
    std::optional<std::optional<bool>> remembered_;
};

} // namespace larkspire
