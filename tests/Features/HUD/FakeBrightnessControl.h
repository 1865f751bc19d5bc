#pragma once

// A backlight of `maximum` units that records every write; `current` empty
// reads as a brightness that cannot be read.

#include "Platform/DisplayBrightnessControl.h"

#include <vector>

namespace larkspire::testing {

class FakeBrightnessControl final : public DisplayBrightnessControl {
public:
    explicit FakeBrightnessControl(qint64 maximum = 1000, std::optional<qint64> current = 500)
        : maximum_(maximum), current_(current)
    {
    }

    std::vector<qint64> writes;

    bool isAvailable() const override { return maximum_ > 0; }
    qint64 maximum() const override { return maximum_; }
    std::optional<qint64> current() const override { return current_; }
    void write(qint64 units) override
    {
        writes.push_back(units);
        current_ = units;
    }
    void makeUnreadable() { current_.reset(); }

private:
    qint64 maximum_;
    std::optional<qint64> current_;
};

} // namespace larkspire::testing
