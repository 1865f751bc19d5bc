#pragma once

// Motion preferences that read no desktop: motion is never reduced.

#include "Platform/MotionPreferences.h"

namespace larkspire {

class InactiveMotionPreferences final : public MotionPreferences {
    Q_OBJECT
public:
    explicit InactiveMotionPreferences(QObject* parent = nullptr) : MotionPreferences(parent) { }
};

} // namespace larkspire
