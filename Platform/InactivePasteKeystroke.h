#pragma once

// Keys can never be sent.

#include "Platform/PasteKeystroke.h"

namespace larkspire {

class InactivePasteKeystroke final : public PasteKeystroke {
public:
    bool isAvailable() const override { return false; }
    bool sendPaste(PasteKeys) override { return false; }
};

} // namespace larkspire
