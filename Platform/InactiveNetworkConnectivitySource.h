/*
 * Reports connectivity as unavailable; start and read drop their callbacks uncalled, so a caller
 * must not wait for a reading.
 */
#pragma once

#include "Platform/NetworkConnectivitySource.h"

namespace larkspire {

class InactiveNetworkConnectivitySource final : public NetworkConnectivitySource {
public:
    bool isAvailable() const override { return false; }
    void start(std::function<void(Change)>) override { }
    void stop() override { }
    void read(QObject*, std::function<void(std::optional<NetworkPathReading>)>) override { }
};

} // namespace larkspire
