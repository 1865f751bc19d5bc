#pragma once

// Sound file playback that plays nothing and keeps the files it was asked to
// play; `canPlay` answers whether the system can play sounds.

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

    bool canPlay = true;
    QStringList played;
};

} // namespace larkspire::testing
