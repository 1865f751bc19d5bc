/*
 * Remembers one window between begin() and end().
 */
#include "App/TextInputSession.h"

namespace larkspire {

TextInputSession& TextInputSession::shared()
{
    static TextInputSession session;
    return session;
}

void TextInputSession::begin(std::optional<WindowId> front, bool frontIsOurs)
{
    if (!frontIsOurs) {
        // No active window is stored as well, replacing an earlier one, so end() then answers
        // none.
        appBeforeTextInput_ = front;
    }
}

std::optional<TextInputSession::WindowId> TextInputSession::end(
    bool weAreActive, const std::function<bool(WindowId)>& exists)
{
    // Cleared before the checks, so a refused window is not offered again later.
    const std::optional<WindowId> previous = std::exchange(appBeforeTextInput_, std::nullopt);
    if (!previous || !weAreActive || !exists(*previous)) {
        return std::nullopt;
    }
    return previous;
}

} // namespace larkspire
