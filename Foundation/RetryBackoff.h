#pragma once

// The waits between the tries of something that is not there (a sound server
// not running, a key another program holds): the first wait, doubled after
// each failed try up to the longest, and back to the first once the try
// succeeds. What stays absent is then asked once a minute, not every second.
//
//   RetryBackoff retries;                    // 1 s, 2 s, 4 s ... 60 s
//   schedule(retries.nextDelay(), tryAgain); // after each failed try
//   retries.reset();                         // once it answers

#include <algorithm>

namespace larkspire {

class RetryBackoff {
public:
    static constexpr double defaultFirstDelay = 1.0;
    static constexpr double defaultLongestDelay = 60.0;

    constexpr explicit RetryBackoff(double firstDelay = defaultFirstDelay, double longestDelay = defaultLongestDelay)
        : first_(firstDelay), longest_(std::max(firstDelay, longestDelay)), next_(firstDelay)
    {
    }

    // Seconds to wait before the next try; the wait after it is twice as long, up to the longest.
    constexpr double nextDelay()
    {
        const double delay = next_;
        next_ = std::min(next_ * 2, longest_);
        return delay;
    }

    constexpr void reset() { next_ = first_; }

private:
    double first_;
    double longest_;
    double next_;
};

} // namespace larkspire
