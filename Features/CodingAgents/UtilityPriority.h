#pragma once

// Background work that must not compete with the user's: the agents' queue
// and the usage reading run at nice 10.

#include <sys/resource.h>
#include <unistd.h>

namespace larkspire {

struct UtilityPriority {
    static void applyToCurrentThread() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10); }
};

} // namespace larkspire
