#pragma once

// The keyboard's volume, mute and brightness keys, taken from the desktop so
// that the program changes the volume and brightness itself. The volume keys
// (up, down, mute) are taken while `interceptVolume` is configured, the
// brightness keys while `interceptBrightness` is; each with no modifier, with
// Shift, and with Shift+Alt (the fine step). Every other key, and every other
// combination, stays with the desktop. A key that another program already
// holds is left to it: start() answers whether every configured key is held,
// and a later start() tries the missing ones again. Each press is reported to
// the delegate before the tap returns to the event loop. Main thread only.

#include <QList>
#include <QObject>

namespace larkspire {

enum class MediaKey { volumeUp, volumeDown, mute, brightnessUp, brightnessDown };
enum class MediaKeyDirection { up, down };
// normal: a step of 1/16; fine: a step of 1/64.
enum class MediaKeyGranularity { normal, fine };

struct MediaKeyTapConfiguration {
    bool interceptVolume = false;
    bool interceptBrightness = false;

    bool interceptsAny() const { return interceptVolume || interceptBrightness; }
    bool operator==(const MediaKeyTapConfiguration&) const = default;
};

class MediaKeyTapDelegate {
public:
    virtual ~MediaKeyTapDelegate() = default;
    virtual void handleVolumeKey(MediaKeyDirection direction, MediaKeyGranularity granularity, bool shiftHeld) = 0;
    virtual void handleMuteKey() = 0;
    virtual void handleBrightnessKey(MediaKeyDirection direction, MediaKeyGranularity granularity) = 0;

protected:
    MediaKeyTapDelegate() = default;
    MediaKeyTapDelegate(const MediaKeyTapDelegate&) = default;
    MediaKeyTapDelegate& operator=(const MediaKeyTapDelegate&) = default;
};

class MediaKeyTap : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Not owned; may be absent, then presses are still taken and do nothing.
    void setDelegate(MediaKeyTapDelegate* delegate) { delegate_ = delegate; }
    MediaKeyTapConfiguration configuration() const { return configuration_; }
    // Takes and releases keys at once while started; before start() only the value is kept.
    void setConfiguration(MediaKeyTapConfiguration configuration);

    // Takes the configured keys that are not held yet; true when every one is held.
    virtual bool start() = 0;
    // Releases every key.
    virtual void stop() = 0;
    virtual QList<MediaKey> heldKeys() const = 0;

    // Whether `key` is one the configuration asks for.
    bool isWanted(MediaKey key) const;

Q_SIGNALS:
    void heldKeysChanged();

protected:
    virtual void applyConfiguration() = 0;
    // Hands a press of `key` to the delegate; `fine` when Shift and Alt were both held.
    void deliver(MediaKey key, bool shiftHeld, bool fine) const;

private:
    MediaKeyTapDelegate* delegate_ = nullptr;
    MediaKeyTapConfiguration configuration_;
};

} // namespace larkspire
