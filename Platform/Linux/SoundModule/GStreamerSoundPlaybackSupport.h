#pragma once

// Qt Multimedia plays through GStreamer here, and its player crashes while
// being made when GStreamer's playback elements are missing (a system with
// the core library but not its base plugins). This asks GStreamer's registry
// for every element a sound needs, once, on the first question, so start-up
// does not load the registry. Main thread only.

#include <QStringList>

#include <optional>

namespace larkspire {

class GStreamerSoundPlaybackSupport {
public:
    // The elements a sound file's playback is built from.
    static QStringList requiredElements();
    // The required elements GStreamer lacks; all of them when it cannot start.
    static QStringList missingElements();

    bool canPlaySounds() const;

private:
    mutable std::optional<bool> answer_;
};

} // namespace larkspire
