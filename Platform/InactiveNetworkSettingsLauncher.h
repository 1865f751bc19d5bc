/*
 * Opens no network settings: open does nothing and returns false.
 */
#pragma once

#include "Platform/NetworkSettingsLauncher.h"

namespace larkspire {

class InactiveNetworkSettingsLauncher final : public NetworkSettingsLauncher {
public:
    bool open() override { return false; }
};

} // namespace larkspire
