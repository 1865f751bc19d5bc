#pragma once

// The weather page's service as the shell drives it.

namespace larkspire {

class WeatherMonitoring {
public:
    virtual ~WeatherMonitoring() = default;
    virtual void start() = 0;
    // Cancels and forgets the pending refresh.
    virtual void cancelRefresh() = 0;
    // Reports the current weather again (to the Smart suggestion).
    virtual void republish() = 0;

protected:
    WeatherMonitoring() = default;
    WeatherMonitoring(const WeatherMonitoring&) = default;
    WeatherMonitoring& operator=(const WeatherMonitoring&) = default;
};

} // namespace larkspire
