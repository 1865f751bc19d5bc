#pragma once

// The texts of playback times: whole seconds (halves away from zero) as
// "m:ss", or "h:mm:ss" from an hour on. A negative time reads as zero; a time
// that is not a number reads "--:--", and so does one too large for a 64-bit
// count of seconds.
//
//   PlayerTimeText::text(65, PlayerTimeText::Minutes::padded)     // "01:05"
//   PlayerTimeText::text(65, PlayerTimeText::Minutes::unpadded)   // "1:05"

#include <QString>

namespace larkspire {

class PlayerTimeText {
public:
    PlayerTimeText() = delete;

    // Below an hour, two digits of minutes (the notch's bar) or as few as needed (the floating player).
    enum class Minutes { padded, unpadded };

    static QString text(double seconds, Minutes minutes);
    static QString unknown() { return QStringLiteral("--:--"); }
};

} // namespace larkspire
