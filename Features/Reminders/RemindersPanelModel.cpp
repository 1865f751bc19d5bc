/*
 * Stands between the reminders page and the store. Reading goes through reminders() and message(),
 * which work out their values on each call, while changes in the store come back as signals
 * through the two subscriptions. add() checks the title, parses the time and leaves the remaining
 * checks to the store.
 */
#include "RemindersPanelModel.h"

#include "LocalReminderStore.h"
#include "LocalTimeParser.h"
#include "ReminderDueLabel.h"

#include <QRegularExpression>

#include <algorithm>

namespace larkspire {

const QString RemindersPanelModel::unreadableTimeHint = QStringLiteral("Try 25m, 1h 20m, or tomorrow 9am.");

RemindersPanelModel::RemindersPanelModel(LocalReminderStore& store, Scheduler& scheduler, QObject* parent)
    : QObject(parent), store_(store), scheduler_(scheduler)
{
    subscriptions_.add(store_.remindersPublisher().subscribe(
        this, [this](const QList<LocalReminder>&) { Q_EMIT remindersChanged(); }, {.dropFirst = true}));
    subscriptions_.add(store_.errorPublisher().subscribe(
        this, [this](const std::optional<QString>&) { Q_EMIT messageChanged(); }, {.dropFirst = true}));
}

RemindersPanelModel::~RemindersPanelModel() = default;

QVariantList RemindersPanelModel::reminders() const
{
    // One reading of the clock serves all rows, so labels and overdue marks agree with each other.
    const QDateTime now = scheduler_.wallNow();
    QVariantList rows;
    for (const LocalReminder& reminder : store_.reminders()) {
        rows.append(QVariantMap {
            {QStringLiteral("id"), reminder.idString()},
            {QStringLiteral("title"), reminder.title},
            {QStringLiteral("dueLabel"), ReminderDueLabel::text(reminder.dueAt, now, zone_, locale_)},
            {QStringLiteral("isOverdue"), reminder.dueAt <= now},
        });
    }
    return rows;
}

QString RemindersPanelModel::message() const
{
    // The page's own hint hides the store's message while it is set.
    return inputError_.value_or(store_.error().value_or(QString()));
}

bool RemindersPanelModel::canAdd(const QString& title)
{
    // Other white space passes here: a title of line breaks alone is trimmed to nothing by the
    // store and comes back as "refused".
    return std::any_of(title.cbegin(), title.cend(), [](QChar c) { return c != u' ' && c != u'\t'; });
}

QString RemindersPanelModel::add(const QString& title, const QString& when)
{
    if (!canAdd(title)) {
        return QStringLiteral("emptyTitle");
    }
    // White space must follow the word, so "in 25m" becomes "25m" while "in25m" stays whole and
    // does not parse.
    static const QRegularExpression leadingIn(QStringLiteral("^\\s*in\\s+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString text = QString(when).remove(leadingIn);
    // The same moment is used to parse and to validate, so a short duration can't slip into the
    // past between the two.
    const QDateTime now = scheduler_.wallNow();
    const auto due = LocalTimeParser::date(text, now, zone_);
    if (!due) {
        setInputError(unreadableTimeHint);
        return QStringLiteral("unreadableTime");
    }
    // Cleared before the store is asked, or an old hint would cover the store's message.
    setInputError(std::nullopt);
    return store_.add(title, *due, now) ? QStringLiteral("added") : QStringLiteral("refused");
}

void RemindersPanelModel::complete(const QString& id)
{
    // Text that is no UUID becomes the null UUID, which no reminder made by the store's add()
    // carries.
    store_.remove(QUuid::fromString(id));
}

void RemindersPanelModel::setInputError(std::optional<QString> error)
{
    if (inputError_ != error) {
        inputError_ = std::move(error);
        Q_EMIT messageChanged();
    }
}

} // namespace larkspire
