#pragma once

// The calendars of Evolution Data Server: full access once its source
// registry opens with its built-in calendar; the enabled calendar sources, each
// connected as an event client, but for the built-in ones while nothing was
// written to them; their occurrences expanded by the server; changes seen through
// one client view per calendar and the registry's source signals. A calendar
// that cannot be opened is tried again at the next reading. A change is
// reported once per turn of the event loop, however many signals came. Runs on
// one thread, whose GLib main context (a Qt thread's own, or the main one)
// delivers the signals.

#include "Platform/CalendarEventStore.h"

#include <QObject>

#include <vector>

using ESourceRegistry = struct _ESourceRegistry;
using ECalClient = struct _ECalClient;
using ECalClientView = struct _ECalClientView;

namespace larkspire {

class EvolutionCalendarEventStore final : public QObject, public CalendarEventStore {
public:
    EvolutionCalendarEventStore();
    ~EvolutionCalendarEventStore() override;

    bool hasFullAccess() override;
    QList<CalendarEvent> events(const QDateTime& from, const QDateTime& to) override;
    void setChangeHandler(std::function<void()> handler) override;
    void setWatching(bool watching) override;

    // Called from the GLib signal handlers.
    void noteChange();
    void reloadSources();

private:
    struct Calendar {
        QByteArray uid;
        ECalClient* client = nullptr;
        ECalClientView* view = nullptr;
    };

    void connectSources();
    void disconnectSources();
    void startView(Calendar& calendar);
    void stopView(Calendar& calendar);
    bool areUnusedBuiltInCalendarsStill() const;

    ESourceRegistry* registry_ = nullptr;
    std::vector<Calendar> calendars_;
    std::function<void()> changeHandler_;
    bool isWatching_ = false;
    bool isChangePending_ = false;
    // Every enabled calendar but the unused built-in ones has its client.
    bool areSourcesConnected_ = false;
    bool areBuiltInCalendarsLeftOut_ = false;
};

} // namespace larkspire
