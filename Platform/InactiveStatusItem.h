#pragma once

// A desktop without a status area: the item is never shown.

#include "Platform/StatusItem.h"

namespace larkspire {

class InactiveStatusItem final : public StatusItem {
public:
    void setMenuEntries(MenuEntries) override { }
    void menuMayHaveChanged() override { }
    void setVisible(bool) override { }
    bool isShown() const override { return false; }
};

} // namespace larkspire
