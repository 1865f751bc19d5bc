#include "Core/Notch/NotchContentPriority.h"

#include "Platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace larkspire {

namespace {

using Key = NotchContentPriority::Key;
using Row = NotchContentPriority::Row;

// Standard named colours of the settings rows.
constexpr QRgb indigo = 0xFF5856D6;
constexpr QRgb green = 0xFF34C759;
constexpr QRgb blue = 0xFF007AFF;
constexpr QRgb black = 0xFF000000;
constexpr QRgb pink = 0xFFFF2D55;
constexpr QRgb orange = 0xFFFF9500;
constexpr QRgb red = 0xFFFF3B30;

Row row(const Key& key, int defaultPriority, const char* titleKey, const char* image, QRgb color)
{
    return {key, defaultPriority, QString::fromLatin1(titleKey), QString::fromLatin1(image), QColor::fromRgba(color)};
}

// The shared table, whole and in its order.
QList<Row> sharedRows()
{
    return {
        row(Key::focus, 1, "settings.notch.priorities.row.focus", "moon.fill", indigo),
        row(Key::hotspot, 2, "settings.notch.priorities.row.hotspot", "personalhotspot", green),
        row(Key::download, 3, "settings.notch.priorities.row.downloads", "arrow.down.circle.fill", blue),
        row(Key::trayActive, 4, "settings.notch.priorities.row.trayActive", "tray.full.fill", black),
        row(Key::airDropTransferActive, 5, "settings.notch.priorities.row.airDropTransferActive", "airdrop.white",
            blue),
        row(Key::nowPlaying, 6, "settings.notch.priorities.row.nowPlaying", "music.note", pink),
        row(Key::timer, 7, "settings.notch.priorities.row.timer", "timer", orange),
        row(Key::calendar, 8, "settings.notch.priorities.row.calendar", "calendar", blue),
        row(Key::fileConverterActive, 9, "settings.notch.priorities.row.fileConverterActive",
            "arrow.trianglehead.2.counterclockwise.rotate.90", green),
        row(Key::screenRecording, 10, "settings.notch.priorities.row.screenRecording", "record.circle", red),
        row(Key::codingAgent, 7, "settings.notch.priorities.row.codingAgent", "sparkle", orange),
        row(Key::meeting, 9, "settings.notch.priorities.row.meeting", "phone.fill", green),
    };
}

QList<Row>& priorityTable()
{
    static QList<Row> rows = sharedRows();
    return rows;
}

// The priorities resolved against one store at one of its revisions, each
// found on its first lookup: a sort of the stack asks for them item by item,
// nearly always through the same few keys. A write to the store changes its
// revision, which drops them.
class ResolvedPriorities {
public:
    // The kept value of `rawValue`, if any. A key's own string is found by its
    // address, without reading it (a key is nearly always one of a few named
    // constants); another copy of the same text by reading it.
    const int* find(const QString& rawValue) const
    {
        for (const Resolved& entry : entries_) {
            if (entry.rawValue.size() == rawValue.size()
                && (entry.rawValue.constData() == rawValue.constData() || entry.rawValue == rawValue)) {
                return &entry.value;
            }
        }
        return nullptr;
    }
    void keep(const QString& rawValue, int value) { entries_.push_back({rawValue, value}); }
    // Drops every value unless they were resolved at `revision`.
    void holdOnlyAt(quint64 revision)
    {
        if (revision_ != revision) {
            revision_ = revision;
            clear();
        }
    }
    void clear() { entries_.clear(); }

private:
    struct Resolved {
        QString rawValue;
        int value;
    };
    quint64 revision_ = 0;
    // One entry per text: a handful, fewer than the table's rows.
    std::vector<Resolved> entries_;
};

ResolvedPriorities& resolvedPriorities()
{
    static ResolvedPriorities cache;
    return cache;
}

const Row* find(QStringView rawValue)
{
    for (const Row& entry : priorityTable()) {
        if (entry.key.rawValue() == rawValue) {
            return &entry;
        }
    }
    return nullptr;
}

// An integer or a number read as its integer part, saturated to int; nothing
// for any other kind of value (text, Booleans, lists, NaN).
std::optional<int> storedPriorityInteger(const QVariant& value)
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
std::optional<int> cleanedOverride(const Key& key, int value)
{
    if (value == NotchContentPriority::defaultPriority(key)) {
        return std::nullopt;
    }
    return std::clamp(value, NotchContentPriority::minimumOverride, NotchContentPriority::maximumOverride);
}

} // namespace

const QList<Row>& NotchContentPriority::rows()
{
    return priorityTable();
}

QList<Key> NotchContentPriority::setFeatureRows(const QList<Row>& featureRows)
{
    QList<Row> rows = sharedRows();
    QList<Key> refused;
    for (const Row& entry : featureRows) {
        const bool isNew
            = std::none_of(rows.cbegin(), rows.cend(), [&entry](const Row& held) { return held.key == entry.key; });
        if (isNew) {
            rows.append(entry);
        } else {
            refused.append(entry.key);
        }
    }
    priorityTable() = std::move(rows);
    resolvedPriorities().clear();
    return refused;
}

QList<Key> NotchContentPriority::keys()
{
    QList<Key> found;
    for (const Row& entry : priorityTable()) {
        found.append(entry.key);
    }
    return found;
}

std::optional<Key> NotchContentPriority::key(QStringView rawValue)
{
    const Row* entry = find(rawValue);
    return entry ? std::optional(entry->key) : std::nullopt;
}

QString NotchContentPriority::id(const Key& key)
{
    return key.rawValue();
}

int NotchContentPriority::defaultPriority(const Key& key)
{
    const Row* entry = find(key.rawValue());
    return entry ? entry->defaultPriority : 0;
}

QString NotchContentPriority::titleKey(const Key& key)
{
    const Row* entry = find(key.rawValue());
    return entry ? entry->titleKey : QString();
}

QString NotchContentPriority::image(const Key& key)
{
    const Row* entry = find(key.rawValue());
    return entry ? entry->image : QString();
}

QColor NotchContentPriority::color(const Key& key)
{
    const Row* entry = find(key.rawValue());
    return entry ? entry->color : QColor();
}

NotchContentPriority::Overrides NotchContentPriority::overrideValues(const UserDefaults& defaults)
{
    const QVariantMap stored = defaults.value(overridesKey()).toMap();
    Overrides values;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (const std::optional<int> number = storedPriorityInteger(it.value())) {
            values.insert(it.key(), *number);
        }
    }
    return values;
}

NotchContentPriority::Overrides NotchContentPriority::sanitizedOverrides(const Overrides& overrides)
{
    Overrides cleaned;
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        const std::optional<Key> key = NotchContentPriority::key(it.key());
        if (!key) {
            continue;
        }
        if (const std::optional<int> value = cleanedOverride(*key, it.value())) {
            cleaned.insert(it.key(), *value);
        }
    }
    return cleaned;
}

int NotchContentPriority::resolvedValue(const Key& key, const UserDefaults& defaults)
{
    ResolvedPriorities& cache = resolvedPriorities();
    cache.holdOnlyAt(defaults.revision());
    if (const int* known = cache.find(key.rawValue())) {
        return *known;
    }
    const int value = storedValue(key, defaults);
    cache.keep(key.rawValue(), value);
    return value;
}

int NotchContentPriority::storedValue(const Key& key, const UserDefaults& defaults)
{
    // The same rule as cleaning the whole dictionary and looking the key up,
    // without building the dictionary.
    const QVariantMap dictionary = defaults.value(overridesKey()).toMap();
    const auto entry = dictionary.constFind(id(key));
    if (entry == dictionary.cend()) {
        return defaultPriority(key);
    }
    const std::optional<int> number = storedPriorityInteger(*entry);
    const std::optional<int> cleaned = number ? cleanedOverride(key, *number) : std::nullopt;
    return cleaned.value_or(defaultPriority(key));
}

QList<Key> NotchContentPriority::orderedByPriority(QList<Key> keys, const std::function<int(const Key&)>& priority)
{
    std::stable_sort(
        keys.begin(), keys.end(), [&](const Key& left, const Key& right) { return priority(left) > priority(right); });
    return keys;
}

} // namespace larkspire
