#pragma once

// The power state as the power view model sees it: the last reading, whether
// there has been one yet, and one handler called after every reading.

#include <functional>

namespace larkspire {

class PowerStateProviding {
public:
    using ChangeHandler = std::function<void(bool onACPower, int batteryLevel, bool hasBattery)>;

    virtual ~PowerStateProviding() = default;

    virtual bool onACPower() const = 0;
    // 0...100; meaningless without a battery.
    virtual int batteryLevel() const = 0;
    virtual bool hasBattery() const = 0;
    // False until the first reading: the two values above are then only initial values.
    virtual bool hasReading() const = 0;
    // Replaces the handler set before.
    virtual void setPowerStateChangeHandler(ChangeHandler handler) = 0;

protected:
    PowerStateProviding() = default;
    PowerStateProviding(const PowerStateProviding&) = default;
    PowerStateProviding& operator=(const PowerStateProviding&) = default;
};

} // namespace larkspire
