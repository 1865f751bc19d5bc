#pragma once

// A login item that only remembers what was asked of it: it reports enabled
// after a registration and registers nothing with the session.

#include "Platform/LoginItemService.h"

namespace larkspire {

class InactiveLoginItemService final : public LoginItemService {
public:
    QString registerLoginItem() override
    {
        registered_ = true;
        return {};
    }
    QString unregisterLoginItem() override
    {
        registered_ = false;
        return {};
    }
    Status status() const override { return registered_ ? Status::enabled : Status::notRegistered; }

private:
    bool registered_ = false;
};

} // namespace larkspire
