#pragma once

// The lock and unlock sounds the lock-screen manager plays on each real change
// of the lock state. Main thread only.

namespace larkspire {

class LockScreenSoundPlaying {
public:
    virtual ~LockScreenSoundPlaying() = default;
    virtual void playLock() = 0;
    virtual void playUnlock() = 0;

protected:
    LockScreenSoundPlaying() = default;
    LockScreenSoundPlaying(const LockScreenSoundPlaying&) = default;
    LockScreenSoundPlaying& operator=(const LockScreenSoundPlaying&) = default;
};

// Plays nothing: the manager's player until the lock-screen feature gives it one, and under UI tests.
class InactiveLockScreenSoundPlayer final : public LockScreenSoundPlaying {
public:
    void playLock() override { }
    void playUnlock() override { }
};

} // namespace larkspire
