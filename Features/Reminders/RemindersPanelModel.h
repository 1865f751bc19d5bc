#pragma once

// What the reminders page shows and does: the rows of the store (title, due
// label, overdue), the message line (the page's own hint, else the store's
// message) and adding or completing a reminder. Main thread only.

#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <QLocale>
#include <QObject>
#include <QTimeZone>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace larkspire {

class LocalReminderStore;

class RemindersPanelModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the reminders page is handed its model")
    // One map per reminder in the store's order: "id", "title", "dueLabel", "isOverdue".
    Q_PROPERTY(QVariantList reminders READ reminders NOTIFY remindersChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    static const QString unreadableTimeHint;

    RemindersPanelModel(LocalReminderStore& store, Scheduler& scheduler, QObject* parent = nullptr);
    ~RemindersPanelModel() override;

    QVariantList reminders() const;
    QString message() const;

    // True when the title holds more than spaces and tabs.
    Q_INVOKABLE static bool canAdd(const QString& title);
    // Reads `when` (a leading "in" dropped) and adds the reminder; what came of
    // it: "added", "emptyTitle", "unreadableTime" or "refused" (the store's message shows).
    Q_INVOKABLE QString add(const QString& title, const QString& when);
    Q_INVOKABLE void complete(const QString& id);

    // The zone and locale the due times are read and shown in (the system's by default).
    void setZone(const QTimeZone& zone) { zone_ = zone; }
    void setLocale(const QLocale& locale) { locale_ = locale; }

Q_SIGNALS:
    void remindersChanged();
    void messageChanged();

private:
    void setInputError(std::optional<QString> error);

    LocalReminderStore& store_;
    Scheduler& scheduler_;
    QTimeZone zone_ = QTimeZone::systemTimeZone();
    QLocale locale_ = QLocale::system();
    std::optional<QString> inputError_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
