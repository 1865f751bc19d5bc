#pragma once

// What the camera mirror page shows, named to the page by its raw string.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class CameraState {
    // Nothing known yet, or the camera is starting.
    unknown,
    // The camera's input is in the session (after a start, the session runs).
    ready,
    // No camera, or its input cannot be used, or it did not start in time.
    unavailable,
    // The person has not been asked yet (never on this system: nothing asks).
    needsPermission,
    // Camera access is refused.
    denied,
};

template <> struct RawValueCases<CameraState> {
    static constexpr std::array cases {
        RawValueCase {CameraState::unknown, u"unknown"},
        RawValueCase {CameraState::ready, u"ready"},
        RawValueCase {CameraState::unavailable, u"unavailable"},
        RawValueCase {CameraState::needsPermission, u"needsPermission"},
        RawValueCase {CameraState::denied, u"denied"},
    };
};

} // namespace larkspire
