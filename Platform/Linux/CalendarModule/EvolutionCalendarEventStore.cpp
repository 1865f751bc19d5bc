/*
 * Reads calendar occurrences from Evolution Data Server through blocking calls, holding one client
 * for each calendar it could open. A reading first makes sure the registry and the clients are
 * there, then has each client expand its occurrences into a shared list. Source signals drop all
 * clients so that the next reading connects them afresh, while signals from the views only
 * announce a change. Both kinds end in noteChange, which merges them into one deferred call of the
 * change handler.
 */
#include "Platform/Linux/CalendarModule/EvolutionCalendarEventStore.h"

#include "Foundation/BoundedFileReader.h"
#include "Foundation/Logging.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

#include <libecal/libecal.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcCalendarEvents, "larkspire.platform.calendar")

namespace {

// A calendar whose backend does not come up within this is left out until the sources change.
constexpr guint32 connectSeconds = 5;

// An empty calendar file is a few hundred bytes; one past this is taken as used.
constexpr qint64 unusedCalendarFileCap = 64 * 1024;

QString text(const char* value)
{
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

// Takes over the error and frees it, so callers must not use their pointer afterwards. A null
// error is allowed and logs the text alone.
void logError(const char* what, GError* error)
{
    qCWarning(lcCalendarEvents).noquote() << what << (error != nullptr ? text(error->message) : QString());
    g_clear_error(&error);
}

QUrl firstUrl(ICalComponent* component)
{
    ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_URL_PROPERTY);
    if (property == nullptr) {
        return {};
    }
    // Strict parsing turns a malformed address into an invalid QUrl instead of a repaired guess.
    const QUrl url(text(i_cal_property_get_url(property)), QUrl::StrictMode);
    g_object_unref(property);
    return url;
}

// A time's own zone wins; the fallback serves times without one. With a fallback two hours ahead
// of UTC, such a time of 09:00 becomes 07:00 UTC.
QDateTime instant(ICalTime* time, ICalTimezone* fallbackZone)
{
    ICalTimezone* zone = i_cal_time_get_timezone(time);
    return QDateTime::fromSecsSinceEpoch(
        static_cast<qint64>(i_cal_time_as_timet_with_zone(time, zone != nullptr ? zone : fallbackZone)));
}

struct Collected {
    QList<CalendarEvent>* events;
    ICalTimezone* zone;
};

// Called by libecal for each occurrence. Occurrences of a repeating event share its identifier and
// differ in their start, and returning TRUE asks for the next one.
gboolean collectInstance(
    ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*, GError**)
{
    auto* collected = static_cast<Collected*>(data);
    CalendarEvent event;
    event.identifier = text(i_cal_component_get_uid(component));
    event.title = text(i_cal_component_get_summary(component));
    event.location = text(i_cal_component_get_location(component));
    event.url = firstUrl(component);
    event.isAllDay = i_cal_time_is_date(start) != 0;
    event.start = instant(start, collected->zone);
    // An occurrence without an end gets zero length.
    event.end = end != nullptr ? instant(end, collected->zone) : event.start;
    collected->events->append(std::move(event));
    return TRUE;
}

// The built-in calendars while nothing was ever written to them: "Personal"
// (on this computer) without an event, and the birthdays of the contacts of an
// address book never opened. Every server has both, and opening one would
// start the calendar factory (and the address book factory it starts) for no event.
bool isUnusedBuiltInCalendar(ESource* source)
{
    const QString folder = QString::fromUtf8(e_get_user_data_dir());
    // The source registry makes its calendar folder as it starts. Where this
    // program does not see it, its data folder is not the server's (another
    // XDG_DATA_HOME), and no file here tells what the server holds.
    if (!QFileInfo(folder + QStringLiteral("/calendar")).isDir()) {
        return false;
    }
    const char* uid = e_source_get_uid(source);
    // The birthdays calendar has no file of its own to look at, so the contacts database stands
    // for it: once that exists, the calendar is opened.
    if (g_strcmp0(uid, "birthdays") == 0) {
        return !QFileInfo::exists(folder + QStringLiteral("/addressbook/system/contacts.db"));
    }
    if (g_strcmp0(uid, "system-calendar") != 0) {
        return false;
    }
    const BoundedFileReader::Result read
        = BoundedFileReader::read(folder + QStringLiteral("/calendar/system/calendar.ics"), unusedCalendarFileCap);
    // Only a missing file, or one read whole without an event, counts as unused. A file that is
    // too large or unreadable counts as used, so its calendar is opened rather than silently left
    // out.
    return read.outcome == BoundedFileReader::Outcome::missing
        || (read.isRead() && !read.contents.contains("BEGIN:VEVENT"));
}

void onObjectsChanged(ECalClientView*, gpointer, gpointer store)
{
    static_cast<EvolutionCalendarEventStore*>(store)->noteChange();
}

void onSourcesChanged(ESourceRegistry*, ESource*, gpointer store)
{
    static_cast<EvolutionCalendarEventStore*>(store)->reloadSources();
}

} // namespace

EvolutionCalendarEventStore::EvolutionCalendarEventStore() = default;

EvolutionCalendarEventStore::~EvolutionCalendarEventStore()
{
    disconnectSources();
    if (registry_ != nullptr) {
        // The signal handlers hold a bare pointer to this object, and the registry may outlive our
        // reference, so they are cut off before it is released.
        g_signal_handlers_disconnect_by_data(registry_, this);
        g_object_unref(registry_);
    }
}

bool EvolutionCalendarEventStore::hasFullAccess()
{
    // Once open, the registry is kept, and later calls answer without blocking.
    if (registry_ != nullptr) {
        return true;
    }
    GError* error = nullptr;
    registry_ = e_source_registry_new_sync(nullptr, &error);
    if (registry_ == nullptr) {
        logError("The calendar sources cannot be read:", error);
        return false;
    }
    // Without the registry service the client still comes up, empty: a running
    // server always has its built-in calendar.
    ESource* builtin = e_source_registry_ref_source(registry_, "system-calendar");
    if (builtin == nullptr) {
        qCWarning(lcCalendarEvents) << "The calendar sources cannot be read: no source registry answers";
        // Cleared so that the next call opens a registry again instead of taking this empty one
        // for access.
        g_clear_object(&registry_);
        return false;
    }
    g_object_unref(builtin);
    for (const char* signal : {"source-added", "source-removed", "source-enabled", "source-disabled"}) {
        g_signal_connect(registry_, signal, G_CALLBACK(onSourcesChanged), this);
    }
    return true;
}

void EvolutionCalendarEventStore::connectSources()
{
    if (areSourcesConnected_ || !hasFullAccess()) {
        return;
    }
    // Assumed complete until a connect fails. A failure clears the flag, and the next call goes
    // through the sources again.
    areSourcesConnected_ = true;
    areBuiltInCalendarsLeftOut_ = false;
    GList* sources = e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* item = sources; item != nullptr; item = item->next) {
        if (isUnusedBuiltInCalendar(E_SOURCE(item->data))) {
            areBuiltInCalendarsLeftOut_ = true;
            continue;
        }
        const QByteArray uid(e_source_get_uid(E_SOURCE(item->data)));
        // On such a repeat, calendars that already have a client are skipped; a second client
        // would list their events twice.
        if (std::any_of(calendars_.cbegin(), calendars_.cend(),
                [&uid](const Calendar& calendar) { return calendar.uid == uid; })) {
            continue;
        }
        GError* error = nullptr;
        EClient* client = e_cal_client_connect_sync(
            E_SOURCE(item->data), E_CAL_CLIENT_SOURCE_TYPE_EVENTS, connectSeconds, nullptr, &error);
        if (client == nullptr) {
            // A calendar factory starting cold may refuse the first connect: the next reading tries again.
            logError("A calendar cannot be opened:", error);
            areSourcesConnected_ = false;
            continue;
        }
        // Lets the client resolve times without a zone in the same system zone that events passes
        // to collectInstance.
        e_cal_client_set_default_timezone(E_CAL_CLIENT(client), e_cal_util_get_system_timezone());
        calendars_.push_back({uid, E_CAL_CLIENT(client), nullptr});
        if (isWatching_) {
            startView(calendars_.back());
        }
    }
    // The list holds a reference to each source, so both the list and its references are released.
    g_list_free_full(sources, g_object_unref);
}

void EvolutionCalendarEventStore::disconnectSources()
{
    for (Calendar& calendar : calendars_) {
        stopView(calendar);
        g_object_unref(calendar.client);
    }
    calendars_.clear();
    areSourcesConnected_ = false;
}

void EvolutionCalendarEventStore::startView(Calendar& calendar)
{
    GError* error = nullptr;
    // The query "#t" matches every object. On failure the view stays null, which stopView takes as
    // nothing to stop.
    if (!e_cal_client_get_view_sync(calendar.client, "#t", &calendar.view, nullptr, &error)) {
        logError("A calendar's changes cannot be followed:", error);
        return;
    }
    for (const char* signal : {"objects-added", "objects-modified", "objects-removed"}) {
        g_signal_connect(calendar.view, signal, G_CALLBACK(onObjectsChanged), this);
    }
    e_cal_client_view_start(calendar.view, &error);
    if (error != nullptr) {
        logError("A calendar's changes cannot be followed:", error);
    }
}

void EvolutionCalendarEventStore::stopView(Calendar& calendar)
{
    if (calendar.view == nullptr) {
        return;
    }
    // Handlers are removed before the view stops, since another holder's reference could keep it
    // alive and signalling.
    g_signal_handlers_disconnect_by_data(calendar.view, this);
    e_cal_client_view_stop(calendar.view, nullptr);
    g_object_unref(calendar.view);
    calendar.view = nullptr;
}

QList<CalendarEvent> EvolutionCalendarEventStore::events(const QDateTime& from, const QDateTime& to)
{
    // Another program may have written to a built-in calendar since.
    if (areBuiltInCalendarsLeftOut_ && !areUnusedBuiltInCalendarsStill()) {
        disconnectSources();
    }
    connectSources();
    QList<CalendarEvent> events;
    Collected collected {&events, e_cal_util_get_system_timezone()};
    // Events are added calendar by calendar and are not sorted across calendars. Without access
    // there are no clients, and the list is empty.
    for (const Calendar& calendar : calendars_) {
        e_cal_client_generate_instances_sync(calendar.client, static_cast<time_t>(from.toSecsSinceEpoch()),
            static_cast<time_t>(to.toSecsSinceEpoch()), nullptr, &collectInstance, &collected);
    }
    return events;
}

bool EvolutionCalendarEventStore::areUnusedBuiltInCalendarsStill() const
{
    // Needs an open registry, which holds because a calendar can only have been left out after one
    // was opened. A built-in calendar that is absent or disabled counts as still unused, as it
    // would not be connected anyway.
    for (const char* uid : {"system-calendar", "birthdays"}) {
        ESource* builtin = e_source_registry_ref_source(registry_, uid);
        const bool isUnused = builtin == nullptr || !e_source_get_enabled(builtin) || isUnusedBuiltInCalendar(builtin);
        g_clear_object(&builtin);
        if (!isUnused) {
            return false;
        }
    }
    return true;
}

void EvolutionCalendarEventStore::setChangeHandler(std::function<void()> handler)
{
    changeHandler_ = std::move(handler);
}

void EvolutionCalendarEventStore::setWatching(bool watching)
{
    if (watching == isWatching_) {
        return;
    }
    isWatching_ = watching;
    // Only the views end here; the clients stay connected for further readings.
    if (!watching) {
        for (Calendar& calendar : calendars_) {
            stopView(calendar);
        }
        return;
    }
    connectSources();
    for (Calendar& calendar : calendars_) {
        startView(calendar);
    }
}

void EvolutionCalendarEventStore::noteChange()
{
    if (!isWatching_ || isChangePending_) {
        return;
    }
    // Ten signals in one turn set one timer and give one call of the handler.
    isChangePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the handler runs, so a change noted during it is reported in a later
        // turn. Watching is checked again because it may have ended while the timer was pending.
        isChangePending_ = false;
        if (isWatching_ && changeHandler_) {
            changeHandler_();
        }
    });
}

void EvolutionCalendarEventStore::reloadSources()
{
    // Nothing is reconnected here: the next reading does that, and while watching is on it also
    // gives each new client its view.
    disconnectSources();
    noteChange();
}

} // namespace larkspire
