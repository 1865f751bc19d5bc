#pragma once

// Ctrl+V typed through the XTEST extension, on Qt's own display connection so
// that the keys follow our earlier requests (such as the activation) in order.

#include "Platform/PasteKeystroke.h"

namespace larkspire {

class XTestPasteKeystroke final : public PasteKeystroke {
public:
    bool isAvailable() const override;
    bool sendPaste() override;
};

} // namespace larkspire
