#pragma once

// A paste shortcut typed through the XTEST extension, on Qt's own display
// connection so that the keys follow our earlier requests (such as the
// activation and taking the primary selection) in order.

#include "Platform/PasteKeystroke.h"

namespace larkspire {

class XTestPasteKeystroke final : public PasteKeystroke {
public:
    bool isAvailable() const override;
    bool sendPaste(PasteKeys keys) override;
};

} // namespace larkspire
