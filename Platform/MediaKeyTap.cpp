/*
 * Holds the configuration and turns presses into delegate calls, while a subclass takes the actual
 * keys. Presses come in through deliver(), which checks them against the configuration in force at
 * that moment.
 */
#include "Platform/MediaKeyTap.h"

namespace larkspire {

void MediaKeyTap::setConfiguration(MediaKeyTapConfiguration configuration)
{
    // Stored first, so that applyConfiguration() already sees the new value through isWanted().
    configuration_ = configuration;
    applyConfiguration();
}

bool MediaKeyTap::isWanted(MediaKey key) const
{
    switch (key) {
    case MediaKey::volumeUp:
    case MediaKey::volumeDown:
    case MediaKey::mute:
        return configuration_.interceptVolume;
    case MediaKey::brightnessUp:
    case MediaKey::brightnessDown:
        // Leaves the switch for the brightness answer below, where any key without a case would
        // also end up.
        break;
    }
    return configuration_.interceptBrightness;
}

void MediaKeyTap::deliver(MediaKey key, bool shiftHeld, bool fine) const
{
    if (!delegate_ || !isWanted(key)) {
        return;
    }
    const MediaKeyGranularity granularity = fine ? MediaKeyGranularity::fine : MediaKeyGranularity::normal;
    switch (key) {
    case MediaKey::volumeUp:
        delegate_->handleVolumeKey(MediaKeyDirection::up, granularity, shiftHeld);
        break;
    case MediaKey::volumeDown:
        delegate_->handleVolumeKey(MediaKeyDirection::down, granularity, shiftHeld);
        break;
    case MediaKey::mute:
        // Mute has no direction or step, so shiftHeld and fine are dropped.
        delegate_->handleMuteKey();
        break;
    case MediaKey::brightnessUp:
        delegate_->handleBrightnessKey(MediaKeyDirection::up, granularity);
        break;
    case MediaKey::brightnessDown:
        delegate_->handleBrightnessKey(MediaKeyDirection::down, granularity);
        break;
    }
}

} // namespace larkspire
