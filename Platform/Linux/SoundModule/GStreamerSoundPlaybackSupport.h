#pragma once

// Where Qt Multimedia decodes through GStreamer (Qt 6.4's choice), its decoder
// crashes while being made when GStreamer's playback elements are missing (a
// system with the core library but not its base plugins). This asks
// GStreamer's registry for every element a sound needs, once, on the first
// question, so start-up does not load the registry. Through FFmpeg (Qt 6.5's
// choice where its plugin is installed, and the only one Debian 13 ships) no
// element is needed. Main thread only.

#include <QStringList>

#include <optional>

namespace larkspire {

class GStreamerSoundPlaybackSupport {
public:
    // The elements a sound file's playback is built from.
    static QStringList requiredElements();
    // The required elements GStreamer lacks; all of them when it cannot start.
    static QStringList missingElements();
    // Whether Qt Multimedia decodes through GStreamer: the backend QT_MEDIA_BACKEND
    // names, else the one this Qt prefers among those installed.
    static bool decodesThroughGStreamer();

    bool canPlaySounds() const;

private:
    mutable std::optional<bool> answer_;
};

} // namespace larkspire
