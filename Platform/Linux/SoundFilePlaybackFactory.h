#pragma once

// What the sound module (larkspire-sound.so, loaded on first use by
// OnDemandSoundFilePlayback) offers the program: the sound file playback
// made with Qt Multimedia, whose libraries stay out of start-up.

#include "Platform/SoundFilePlayback.h"

#include <QtPlugin>

#include <memory>

namespace larkspire {

class SoundFilePlaybackFactory {
public:
    virtual ~SoundFilePlaybackFactory() = default;
    virtual std::unique_ptr<SoundFilePlayback> makePlayback() = 0;

protected:
    SoundFilePlaybackFactory() = default;
    SoundFilePlaybackFactory(const SoundFilePlaybackFactory&) = default;
    SoundFilePlaybackFactory& operator=(const SoundFilePlaybackFactory&) = default;
};

} // namespace larkspire

#define LarkspireSoundFilePlaybackFactory_iid "com.tamberlowen.Larkspire.SoundFilePlaybackFactory/1"
Q_DECLARE_INTERFACE(larkspire::SoundFilePlaybackFactory, LarkspireSoundFilePlaybackFactory_iid)
