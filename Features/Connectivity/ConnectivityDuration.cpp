/*
 * Formats seconds as minutes and seconds, dropping fractions: 3725.9 gives "62:05".
 */
#include "ConnectivityDuration.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace larkspire {

QString formattedDuration(double seconds)
{
    // About 2^62, which a double holds exactly and int64 can take; converting a larger double
    // could be undefined behaviour.
    constexpr double largestWhole = double(std::numeric_limits<std::int64_t>::max() / 2);
    const std::int64_t whole
        = std::isfinite(seconds) && seconds > 0 ? std::int64_t(std::min(std::trunc(seconds), largestWhole)) : 0;
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(whole / 60), static_cast<long long>(whole % 60));
}

} // namespace larkspire
