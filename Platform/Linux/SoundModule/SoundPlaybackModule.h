#pragma once

// The entry of the sound module, larkspire-sound.so: the program loads it on
// its first sound, so that Qt Multimedia, GStreamer and what they pull in
// are not loaded at start-up.

#include "Platform/Linux/SoundFilePlaybackFactory.h"

#include <QObject>

namespace larkspire {

class SoundPlaybackModule final : public QObject, public SoundFilePlaybackFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LarkspireSoundFilePlaybackFactory_iid)
    Q_INTERFACES(larkspire::SoundFilePlaybackFactory)
public:
    std::unique_ptr<SoundFilePlayback> makePlayback() override;
};

} // namespace larkspire
