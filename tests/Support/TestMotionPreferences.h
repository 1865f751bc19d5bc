#pragma once

// Motion preferences a Qt Quick test sets, handed to the test's engine as its
// views' "MotionPreferences" and registered by the test's setup as the
// singleton "TestMotion" of "LarkspireTest":
//
//   TestMotion.setReduceMotion(true)

#include "Platform/MotionPreferences.h"

namespace larkspire::testing {

class TestMotionPreferences : public MotionPreferences {
    Q_OBJECT
public:
    explicit TestMotionPreferences(QObject* parent);
    Q_INVOKABLE void setReduceMotion(bool reduce);
};

} // namespace larkspire::testing
