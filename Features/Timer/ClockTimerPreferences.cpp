/*
 * Reduces the Clock daemon's property list to the one timer worth showing. load() does the bounded
 * read and the decoding, then hands the top level to choose(), which walks down to the list, turns
 * its records into ClockPreferencesTimer values and picks one of them. The type of each value is
 * checked before use, because a QVariant would otherwise convert silently, for instance a string
 * to a number. Nothing is kept between calls.
 */
#include "ClockTimerPreferences.h"

#include "Core/Data/PropertyListDecoder.h"
#include "Foundation/BoundedFileReader.h"

#include <QUuid>

#include <algorithm>

namespace larkspire {

namespace {

bool clockPreferencesIsInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool clockPreferencesIsNumber(const QVariant& value)
{
    return clockPreferencesIsInteger(value) || value.typeId() == QMetaType::Double;
}

ClockPreferencesTimer clockPreferencesTimer(const QVariantMap& record)
{
    ClockPreferencesTimer timer;
    const QVariant identifier = record.value(QStringLiteral("MTTimerID"));
    // A record without a string identifier gets a random one, so loading the same file twice gives
    // two unequal timers for it.
    timer.identifier = identifier.typeId() == QMetaType::QString ? identifier.toString()
                                                                 : QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QVariant title = record.value(QStringLiteral("MTTimerTitle"));
    timer.title = title.typeId() == QMetaType::QString ? title.toString().trimmed() : QString();
    if (timer.title.isEmpty()) {
        timer.title = QStringLiteral("Timer");
    }
    const QVariant duration = record.value(QStringLiteral("MTTimerDuration"));
    timer.duration = clockPreferencesIsNumber(duration) ? duration.toDouble() : 0;
    const QVariant state = record.value(QStringLiteral("MTTimerState"));
    // A state that is no integer counts as 0, and one outside 0 to 4 becomes unknown, so the cast
    // below cannot make a value the enum lacks: 2 gives running, 5 gives unknown.
    const qint64 raw = clockPreferencesIsInteger(state) ? state.toLongLong() : 0;
    timer.state
        = raw >= 0 && raw <= 4 ? static_cast<ClockPreferencesTimer::State>(raw) : ClockPreferencesTimer::State::unknown;
    const QVariant modified = record.value(QStringLiteral("MTTimerLastModifiedDate"));
    if (modified.typeId() == QMetaType::QDateTime && modified.toDateTime().isValid()) {
        timer.lastModified = modified.toDateTime();
    }
    return timer;
}

} // namespace

std::optional<ClockPreferencesTimer> ClockTimerPreferences::load(const QString& path)
{
    const BoundedFileReader::Result file = BoundedFileReader::read(path, maximumFileBytes);
    if (!file.isRead()) {
        return std::nullopt;
    }
    const std::optional<QVariant> decoded = PropertyListDecoder::decode(file.contents);
    return decoded ? choose(*decoded) : std::nullopt;
}

std::optional<ClockPreferencesTimer> ClockTimerPreferences::choose(const QVariant& domain)
{
    if (domain.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariant container = domain.toMap().value(QStringLiteral("MTTimers"));
    if (container.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariant list = container.toMap().value(QStringLiteral("MTTimers"));
    if (list.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    std::vector<ClockPreferencesTimer> timers;
    for (const QVariant& element : list.toList()) {
        // An element that is no map rejects the whole list, while a map without a usable
        // "$MTTimer" is only passed over.
        if (element.typeId() != QMetaType::QVariantMap) {
            return std::nullopt;
        }
        const QVariant record = element.toMap().value(QStringLiteral("$MTTimer"));
        if (record.typeId() == QMetaType::QVariantMap) {
            timers.push_back(clockPreferencesTimer(record.toMap()));
        }
    }
    // Searched before the sort, which would lose the daemon's order.
    const auto active = std::find_if(timers.begin(), timers.end(), [](const auto& t) { return t.isActive(); });
    if (active != timers.end()) {
        return *active;
    }
    // Newest first, undated last: none, 10:00, 12:00 becomes 12:00, 10:00, none. Two undated
    // timers compare as equal, as a valid sort order requires.
    std::stable_sort(timers.begin(), timers.end(), [](const auto& a, const auto& b) {
        if (!b.lastModified) {
            return a.lastModified.has_value();
        }
        return a.lastModified && *a.lastModified > *b.lastModified;
    });
    if (timers.empty()) {
        return std::nullopt;
    }
    return timers.front();
}

} // namespace larkspire
