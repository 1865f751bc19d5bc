#pragma once

// No backlight the program can drive.

#include "Platform/DisplayBrightnessControl.h"

namespace larkspire {

class InactiveDisplayBrightnessControl final : public DisplayBrightnessControl {
public:
    bool isAvailable() const override { return false; }
    qint64 maximum() const override { return 0; }
    qint64 current() const override { return 0; }
    void write(qint64) override { }
};

} // namespace larkspire
