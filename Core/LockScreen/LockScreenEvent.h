#pragma once

// What the lock-screen manager reports: the screen locked, or an unlock has settled.

namespace larkspire {

enum class LockScreenEvent {
    started,
    stopped,
};

} // namespace larkspire
