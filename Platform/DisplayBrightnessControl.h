#pragma once

// The built-in panel's backlight in the whole units its driver counts
// (0...maximum()). Unavailable when the machine has no such panel or its
// maximum cannot be read; then nothing is read or written. Main thread only.

#include <QtGlobal>

#include <optional>

namespace larkspire {

class DisplayBrightnessControl {
public:
    virtual ~DisplayBrightnessControl() = default;

    virtual bool isAvailable() const = 0;
    // Above 0 while available.
    virtual qint64 maximum() const = 0;
    // Read afresh; within 0...maximum(), absent when it cannot be read.
    virtual std::optional<qint64> current() const = 0;
    virtual void write(qint64 units) = 0;

protected:
    DisplayBrightnessControl() = default;
    DisplayBrightnessControl(const DisplayBrightnessControl&) = default;
    DisplayBrightnessControl& operator=(const DisplayBrightnessControl&) = default;
};

} // namespace larkspire
