#pragma once

// A media-key tap whose presses the test makes and whose refusals it decides.

#include "Platform/MediaKeyTap.h"

namespace larkspire::testing {

class FakeMediaKeyTap final : public MediaKeyTap {
public:
    // While true, start() takes nothing and answers false, as when another program holds the keys.
    bool refuses = false;
    int starts = 0;
    bool isStarted = false;

    bool start() override
    {
        ++starts;
        isStarted = true;
        if (refuses) {
            return false;
        }
        held_.clear();
        for (const MediaKey key : {MediaKey::volumeUp, MediaKey::volumeDown, MediaKey::mute, MediaKey::brightnessUp,
                 MediaKey::brightnessDown}) {
            if (isWanted(key)) {
                held_.append(key);
            }
        }
        Q_EMIT heldKeysChanged();
        return true;
    }
    void stop() override
    {
        isStarted = false;
        held_.clear();
    }
    QList<MediaKey> heldKeys() const override { return held_; }

    void press(MediaKey key, bool shift = false, bool alt = false) const { deliver(key, shift, shift && alt); }

protected:
    void applyConfiguration() override { }

private:
    QList<MediaKey> held_;
};

} // namespace larkspire::testing
