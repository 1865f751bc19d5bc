/*
 * Answers brightness queries as if there were no range at all: a maximum of 0, no current level,
 * and written values dropped.
 */
#pragma once

// No backlight the program can drive.

#include "Platform/DisplayBrightnessControl.h"

namespace larkspire {

class InactiveDisplayBrightnessControl final : public DisplayBrightnessControl {
public:
    bool isAvailable() const override { return false; }
    qint64 maximum() const override { return 0; }
    std::optional<qint64> current() const override { return std::nullopt; }
    void write(qint64) override { }
};

} // namespace larkspire
