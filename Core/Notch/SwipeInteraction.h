#pragma once

// The kind of swipe stretch under way while a trackpad swipe or a mouse drag
// previews its action: `dismiss` (upward, takes the shown content away) or
// `restore` (downward, brings back what was dismissed last). The view model
// publishes an optional value of it; none means no stretch.

#include <QMetaType>

namespace larkspire {

enum class SwipeInteraction { dismiss, restore };

} // namespace larkspire
