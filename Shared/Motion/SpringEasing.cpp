/*
 * Gives each distinct pair of response and damping a plain function that Qt can call. curve()
 * finds or fills a slot under the mutex and returns an easing bound to the function compiled for
 * that slot number. When Qt calls that function, slotValue() evaluates the slot's spring. Slots
 * are never freed or reused, so a curve handed out keeps its spring.
 */
#include "Shared/Motion/SpringEasing.h"

#include "Foundation/Logging.h"
#include "Shared/Motion/SpringCurve.h"

#include <array>
#include <mutex>
#include <optional>
#include <utility>

LARKSPIRE_LOGGER(lcSpring, "larkspire.shared.motion")

namespace larkspire {

namespace {

struct Slot {
    double response = 0;
    double dampingFraction = 0;
    std::optional<SpringCurve> spring;
};

std::array<Slot, SpringEasing::kSlotCount>& slots()
{
    static std::array<Slot, SpringEasing::kSlotCount> table;
    return table;
}

std::mutex& slotsMutex()
{
    static std::mutex mutex;
    return mutex;
}

template <int Index> qreal slotValue(qreal progress)
{
    // Read without the lock: the slot was filled before this function was handed out and is not
    // changed afterwards.
    const SpringCurve& spring = *slots()[Index].spring;
    // Ends on exactly 1; the spring itself is only close to it at its settling time.
    if (progress >= 1) {
        return 1;
    }
    return spring.value(progress * spring.settlingDuration());
}

template <int... Indices>
constexpr std::array<QEasingCurve::EasingFunction, sizeof...(Indices)> makeFunctions(
    std::integer_sequence<int, Indices...>)
{
    // Element i is the function for slot i; curve() relies on that order.
    return {&slotValue<Indices>...};
}

constexpr auto kFunctions = makeFunctions(std::make_integer_sequence<int, SpringEasing::kSlotCount>());

// The slot holding this spring, filling a free one; none when all are taken.
std::optional<int> slotFor(double response, double dampingFraction)
{
    const std::lock_guard lock(slotsMutex());
    auto& table = slots();
    for (int i = 0; i < SpringEasing::kSlotCount; ++i) {
        Slot& slot = table[static_cast<std::size_t>(i)];
        // Slots fill from the front, so the first empty one proves that the pair is not stored
        // yet.
        if (!slot.spring) {
            slot = {response, dampingFraction, SpringCurve(response, dampingFraction)};
            return i;
        }
        if (slot.response == response && slot.dampingFraction == dampingFraction) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

QEasingCurve SpringEasing::curve(double response, double dampingFraction)
{
    const std::optional<int> slot = slotFor(response, dampingFraction);
    if (!slot) {
        static bool warned = false;
        if (!std::exchange(warned, true)) {
            qCWarning(lcSpring) << "no spring slot left; using an ease-out curve";
        }
        return QEasingCurve(QEasingCurve::OutCubic);
    }
    QEasingCurve easing;
    easing.setCustomType(kFunctions[static_cast<std::size_t>(*slot)]);
    return easing;
}

double SpringEasing::duration(double response, double dampingFraction)
{
    // Takes no slot, so the length is still the spring's own when curve() has fallen back to
    // OutCubic.
    return SpringCurve(response, dampingFraction).settlingDuration();
}

} // namespace larkspire
