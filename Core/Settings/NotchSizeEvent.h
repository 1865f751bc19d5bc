#pragma once

// Which notch-size setting changed; the notch answers with a size-preview notice.

namespace larkspire {

enum class NotchSizeEvent { width, height };

} // namespace larkspire
