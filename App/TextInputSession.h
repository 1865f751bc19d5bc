#pragma once

// The window that was in front when text input in an overlay began, shared by
// every overlay, so that ending text input can hand the front back to it.

#include "Platform/OverlayWindowSystem.h"

#include <functional>
#include <optional>

namespace larkspire {

class TextInputSession {
public:
    using WindowId = OverlayWindowSystem::WindowId;

    static TextInputSession& shared();

    // Text input begins while `front` is the active window (none when no window
    // is). A window of ours changes nothing: the one before it stays remembered.
    void begin(std::optional<WindowId> front, bool frontIsOurs);

    // Forgets the remembered window and answers it when the front should go back
    // to it: we are active and it still exists.
    std::optional<WindowId> end(bool weAreActive, const std::function<bool(WindowId)>& exists);

    const std::optional<WindowId>& appBeforeTextInput() const { return appBeforeTextInput_; }

private:
    std::optional<WindowId> appBeforeTextInput_;
};

} // namespace larkspire
