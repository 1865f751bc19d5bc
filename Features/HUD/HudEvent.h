#pragma once

// What the hardware HUD monitor reports after each change of volume, mute or
// brightness: the new level, 0 to 100 (0 while muted), and for the volume the
// output's name when it is known.

#include <QString>

#include <optional>

namespace larkspire {

struct HudEvent {
    enum class Kind { display, volume };

    Kind kind = Kind::volume;
    int level = 0;
    std::optional<QString> deviceName;

    static HudEvent display(int level) { return {Kind::display, level, std::nullopt}; }
    static HudEvent volume(int level, std::optional<QString> deviceName)
    {
        return {Kind::volume, level, std::move(deviceName)};
    }

    bool operator==(const HudEvent&) const = default;
};

} // namespace larkspire
