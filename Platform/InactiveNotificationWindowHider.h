#pragma once

// Hiding the desktop's notification windows is unavailable.

#include "Platform/NotificationWindowHider.h"

namespace larkspire {

class InactiveNotificationWindowHider final : public NotificationWindowHider {
public:
    bool isAvailable() const override { return false; }
    void setHiding(bool) override { }
};

} // namespace larkspire
