#pragma once

// How an entry chosen in the history panel goes back: pasted into the window
// that was in front, or only put on the clipboard.

namespace larkspire {

enum class ClipboardHistoryDelivery { paste, copy };

} // namespace larkspire
