/*
 * Converts a list of reminders to a compact JSON array and back. Due times are stored as seconds
 * from the start of 2001 in UTC, with fractions, and are read back as UTC instants. Decoding is
 * strict and all or nothing: each entry is checked for type, identifier and date, and a single bad
 * one makes the whole result none.
 */
#include "LocalReminder.h"
#include "Foundation/UtcZone.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace larkspire {

namespace {

// 2001-01-01 00:00:00 UTC in Unix milliseconds.
constexpr qint64 referenceEpochMSecs = 978'307'200'000;
// Far beyond any date a reminder is set for, and well inside what qint64
// milliseconds hold, so the conversion below is always defined.
constexpr double largestReferenceSeconds = 8.0e15;

std::optional<LocalReminder> decodeReminder(const QJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue title = object.value(QLatin1String("title"));
    const QJsonValue dueAt = object.value(QLatin1String("dueAt"));
    const QJsonValue notified = object.value(QLatin1String("notified"));
    // A missing key reads as undefined and fails its type check, so all four are required. Nothing
    // is converted: a "dueAt" written as a string is refused. Other keys are ignored.
    if (!id.isString() || !title.isString() || !dueAt.isDouble() || !notified.isBool()) {
        return std::nullopt;
    }
    const QString idText = id.toString();
    // The parser also takes the form in braces, which is 38 characters long, hence the length
    // check below. Text it cannot read gives the null UUID, so that value is refused as an
    // identifier too.
    const QUuid uuid = QUuid::fromString(idText);
    // Only the bare 36-character form, in either case.
    if (idText.size() != 36 || uuid.isNull()) {
        return std::nullopt;
    }
    const auto due = LocalReminderCoding::fromReferenceSeconds(dueAt.toDouble());
    if (!due) {
        return std::nullopt;
    }
    return LocalReminder {uuid, title.toString(), *due, notified.toBool()};
}

} // namespace

QByteArray LocalReminderCoding::encode(const QList<LocalReminder>& reminders)
{
    QJsonArray array;
    for (const LocalReminder& reminder : reminders) {
        array.append(QJsonObject {
            {QStringLiteral("id"), reminder.idString()},
            {QStringLiteral("title"), reminder.title},
            {QStringLiteral("dueAt"), referenceSeconds(reminder.dueAt)},
            {QStringLiteral("notified"), reminder.notified},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<LocalReminder>> LocalReminderCoding::decode(const QByteArray& contents)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    // Empty contents are a parse error and give none, while "[]" gives an empty list, so a caller
    // can tell the two apart.
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    QList<LocalReminder> reminders;
    const QJsonArray array = document.array();
    reminders.reserve(array.size());
    for (const QJsonValue& value : array) {
        auto reminder = decodeReminder(value);
        if (!reminder) {
            return std::nullopt;
        }
        reminders.append(std::move(*reminder));
    }
    return reminders;
}

double LocalReminderCoding::referenceSeconds(const QDateTime& instant)
{
    // For example, 978307201500 ms gives 1.5; an instant before 2001 gives a negative number.
    return static_cast<double>(instant.toMSecsSinceEpoch() - referenceEpochMSecs) / 1000.0;
}

std::optional<QDateTime> LocalReminderCoding::fromReferenceSeconds(double seconds)
{
    // Must come before the rounding, whose result is undefined for a value that does not fit. At
    // the limit, 8.0e15 s is 8.0e18 ms, below the qint64 maximum of about 9.22e18 even with the
    // epoch added.
    if (!std::isfinite(seconds) || std::abs(seconds) > largestReferenceSeconds) {
        return std::nullopt;
    }
    // Rounded, not truncated, because a decimal fraction times 1000 can land just below the whole
    // millisecond it stands for. Here 1.5 becomes 1500 and then 978307201500.
    const auto msecs = static_cast<qint64>(std::llround(seconds * 1000.0)) + referenceEpochMSecs;
    QDateTime instant = QDateTime::fromMSecsSinceEpoch(msecs, utcZone());
    if (!instant.isValid()) {
        return std::nullopt;
    }
    return instant;
}

} // namespace larkspire
