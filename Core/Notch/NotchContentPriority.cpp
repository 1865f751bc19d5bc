#include "Core/Notch/NotchContentPriority.h"

#include "Platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspire {

namespace {

struct KeyRow {
    int defaultPriority;
    const char* titleKey;
    const char* image;
    QRgb color;
};

// Standard named colours of the settings rows.
constexpr QRgb indigo = 0xFF5856D6;
constexpr QRgb green = 0xFF34C759;
constexpr QRgb blue = 0xFF007AFF;
constexpr QRgb black = 0xFF000000;
constexpr QRgb pink = 0xFFFF2D55;
constexpr QRgb orange = 0xFFFF9500;
constexpr QRgb red = 0xFFFF3B30;

// In the declaration order of NotchContentPriority::Key.
constexpr KeyRow rows[] = {
    {1, "settings.notch.priorities.row.focus", "moon.fill", indigo},
    {2, "settings.notch.priorities.row.hotspot", "personalhotspot", green},
    {3, "settings.notch.priorities.row.downloads", "arrow.down.circle.fill", blue},
    {4, "settings.notch.priorities.row.trayActive", "tray.full.fill", black},
    {5, "settings.notch.priorities.row.airDropTransferActive", "airdrop.white", blue},
    {6, "settings.notch.priorities.row.nowPlaying", "music.note", pink},
    {7, "settings.notch.priorities.row.timer", "timer", orange},
    {8, "settings.notch.priorities.row.calendar", "calendar", blue},
    {9, "settings.notch.priorities.row.fileConverterActive", "arrow.trianglehead.2.counterclockwise.rotate.90", green},
    {10, "settings.notch.priorities.row.screenRecording", "record.circle", red},
    {7, "settings.notch.priorities.row.codingAgent", "sparkle", orange},
    {9, "settings.notch.priorities.row.meeting", "phone.fill", green},
};

static_assert(std::size(rows) == RawValueCases<NotchContentPriority::Key>::cases.size());

const KeyRow& row(NotchContentPriority::Key key)
{
    return rows[static_cast<std::size_t>(key)];
}

// An integer or a number read as its integer part, saturated to int; nothing
// for any other kind of value (text, Booleans, lists, NaN).
std::optional<int> storedInteger(const QVariant& value)
{
    if (!UserDefaults::isNumber(value)) {
        return std::nullopt;
    }
    const double number = std::trunc(value.toDouble());
    if (std::isnan(number)) {
        return std::nullopt;
    }
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(number, low, high));
}

// The cleaned form of one override: none when it equals the default.
std::optional<int> cleanedOverride(NotchContentPriority::Key key, int value)
{
    if (value == NotchContentPriority::defaultPriority(key)) {
        return std::nullopt;
    }
    return std::clamp(value, NotchContentPriority::minimumOverride, NotchContentPriority::maximumOverride);
}

} // namespace

QString NotchContentPriority::id(Key key)
{
    return rawValue(key);
}

int NotchContentPriority::defaultPriority(Key key)
{
    return row(key).defaultPriority;
}

QString NotchContentPriority::titleKey(Key key)
{
    return QString::fromLatin1(row(key).titleKey);
}

QString NotchContentPriority::image(Key key)
{
    return QString::fromLatin1(row(key).image);
}

QColor NotchContentPriority::color(Key key)
{
    return QColor::fromRgba(row(key).color);
}

NotchContentPriority::Overrides NotchContentPriority::overrideValues(const UserDefaults& defaults)
{
    const QVariantMap stored = defaults.value(overridesKey()).toMap();
    Overrides values;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (const std::optional<int> number = storedInteger(it.value())) {
            values.insert(it.key(), *number);
        }
    }
    return values;
}

NotchContentPriority::Overrides NotchContentPriority::sanitizedOverrides(const Overrides& overrides)
{
    Overrides cleaned;
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        const std::optional<Key> key = fromRawValue<Key>(it.key());
        if (!key) {
            continue;
        }
        if (const std::optional<int> value = cleanedOverride(*key, it.value())) {
            cleaned.insert(it.key(), *value);
        }
    }
    return cleaned;
}

int NotchContentPriority::resolvedValue(Key key, const UserDefaults& defaults)
{
    // The same rule as cleaning the whole dictionary and looking the key up,
    // without building the dictionary: this runs on every sort of the stack.
    const QVariantMap dictionary = defaults.value(overridesKey()).toMap();
    const auto entry = dictionary.constFind(id(key));
    if (entry == dictionary.cend()) {
        return defaultPriority(key);
    }
    const std::optional<int> number = storedInteger(*entry);
    const std::optional<int> cleaned = number ? cleanedOverride(key, *number) : std::nullopt;
    return cleaned.value_or(defaultPriority(key));
}

QList<NotchContentPriority::Key> NotchContentPriority::orderedByPriority(
    QList<Key> keys, const std::function<int(Key)>& priority)
{
    std::stable_sort(keys.begin(), keys.end(), [&](Key left, Key right) { return priority(left) > priority(right); });
    return keys;
}

} // namespace larkspire
