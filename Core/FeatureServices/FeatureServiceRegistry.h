#pragma once

// What the features hand to the shell: each entry is empty until its feature
// is built and registers itself, and the shell skips whatever is empty. The
// composition root holds the one registry; the objects registered must
// outlive it or unregister first. Main thread only.

#include "Core/FeatureServices/NotchDropTargeting.h"

namespace larkspire {

struct FeatureServiceRegistry {
    NotchDropTargeting* dropTargeting = nullptr;
};

} // namespace larkspire
