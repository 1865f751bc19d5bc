#pragma once

// The presses a media-key tap reports, as text: "volume up normal", "volume
// up fine shift", "mute", "brightness down normal".

#include "Platform/MediaKeyTap.h"

#include <QStringList>

namespace larkspire::testing {

class RecordingKeyDelegate final : public MediaKeyTapDelegate {
public:
    QStringList presses;

    void handleVolumeKey(MediaKeyDirection direction, MediaKeyGranularity granularity, bool shiftHeld) override
    {
        presses.append(QStringLiteral("volume ") + words(direction, granularity) + (shiftHeld ? " shift" : ""));
    }
    void handleMuteKey() override { presses.append(QStringLiteral("mute")); }
    void handleBrightnessKey(MediaKeyDirection direction, MediaKeyGranularity granularity) override
    {
        presses.append(QStringLiteral("brightness ") + words(direction, granularity));
    }

private:
    static QString words(MediaKeyDirection direction, MediaKeyGranularity granularity)
    {
        return QLatin1String(direction == MediaKeyDirection::up ? "up " : "down ")
            + QLatin1String(granularity == MediaKeyGranularity::fine ? "fine" : "normal");
    }
};

} // namespace larkspire::testing
