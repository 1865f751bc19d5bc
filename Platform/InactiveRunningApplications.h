#pragma once

// No running application is known.

#include "Platform/RunningApplications.h"

namespace larkspire {

class InactiveRunningApplications final : public RunningApplications {
public:
    QList<RunningApplication> list() const override { return {}; }
};

} // namespace larkspire
