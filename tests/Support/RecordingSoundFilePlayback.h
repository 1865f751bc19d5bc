#pragma once

// Sound file playback that plays nothing and keeps the files it was asked to
// play; `canPlay` answers whether the system can play sounds, `readable`
// which files it reads as sound.

#include "Platform/SoundFilePlayback.h"

#include <QStringList>

namespace larkspire::testing {

class RecordingSoundFilePlayback final : public SoundFilePlayback {
public:
    bool canPlaySounds() const override { return canPlay; }
    void play(const QString& file) override
    {
        if (canPlay) {
            played.append(file);
        }
    }

    bool canRead(const QString& file) const override
    {
        ++readsAsked;
        return canPlay && readable.contains(file);
    }

    bool canPlay = true;
    QStringList played;
    QStringList readable;
    mutable int readsAsked = 0;
};

} // namespace larkspire::testing
