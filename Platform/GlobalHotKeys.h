#pragma once

// Key combinations that reach the program whichever window is in front. A
// registration runs its action on the main thread at each press, until
// unregisterAll(). A combination the system or another program already holds
// is refused. Main thread only.

#include "Platform/HotKey.h"

#include <functional>

namespace larkspire {

class GlobalHotKeys {
public:
    virtual ~GlobalHotKeys() = default;

    // True when the combination is now the program's.
    virtual bool registerHotKey(const HotKey& hotKey, std::function<void()> action) = 0;
    virtual void unregisterAll() = 0;

protected:
    GlobalHotKeys() = default;
    GlobalHotKeys(const GlobalHotKeys&) = default;
    GlobalHotKeys& operator=(const GlobalHotKeys&) = default;
};

} // namespace larkspire
