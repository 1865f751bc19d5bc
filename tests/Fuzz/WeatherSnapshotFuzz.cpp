// The weather endpoint's answer: a snapshot held as valid has a city, one to
// three days and short texts, whatever else the answer carried.

#include "Features/Weather/WeatherSnapshot.h"
#include "Foundation/PerceivedCharacters.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<larkspire::WeatherSnapshot> snapshot
        = larkspire::WeatherSnapshot::decode(larkspire::fuzzBytes(data, size));
    if (!snapshot) {
        return 0;
    }
    for (const double now : {snapshot->observedAt, snapshot->fetchedAt, snapshot->expiresAt - 1, 1'780'000'000.0}) {
        if (!snapshot->isValid(now)) {
            continue;
        }
        LARKSPIRE_FUZZ_CHECK(!snapshot->city.isEmpty() && larkspire::PerceivedCharacters::count(snapshot->city) <= 160);
        LARKSPIRE_FUZZ_CHECK(larkspire::PerceivedCharacters::count(snapshot->condition) <= 160);
        LARKSPIRE_FUZZ_CHECK(!snapshot->days.isEmpty() && snapshot->days.size() <= 3);
        for (const larkspire::WeatherSnapshot::Day& day : snapshot->days) {
            LARKSPIRE_FUZZ_CHECK(day.minimumC <= day.maximumC);
            LARKSPIRE_FUZZ_CHECK(larkspire::PerceivedCharacters::count(day.condition) <= 160);
        }
    }
    return 0;
}
