/*
 * Keeps the last known state of each privacy permission and turns the states into rows for the
 * settings page. refresh() runs the probe on a pool thread, then queues the result to the main
 * thread, where publish() stores it and emits the signals. It runs when asked, when the
 * application becomes active, and when the user asks for access to something missing. A generation
 * number lets only the newest refresh publish, and a weak pointer drops results that arrive after
 * the controller is gone. The generation, the states and the refreshing flag are touched by the
 * controller's own methods, not by the pool thread.
 */
#include "App/Settings/SettingsPermissionController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThreadPool>
#include <QVariantMap>

namespace larkspire {

namespace {

// The fixed part of one row. `name` is the key that requestAccess() compares with and the middle
// of the row's translation keys; the fallback texts are handed over beside those keys. An empty
// note means the row has nothing to say in that state.
struct PermissionRow {
    PrivacyPermission kind;
    const char* name;
    const char* fallbackTitle;
    const char* fallbackDescription;
    const char* imageName;
    const char* systemImage;
    const char* tint;
    // What the row says for a granted, a missing and a not applicable state.
    const char* grantedNote;
    const char* missingNote;
    const char* notApplicableNote;
};

// permissionItems() walks this table from top to bottom, so its order is the order of the rows.
// The strings must stay non-null, because the note's first character is read to see whether it is
// empty.
constexpr PermissionRow permissionRows[] {
    {PrivacyPermission::accessibility, "accessibility", "Accessibility",
        "Allow Accessibility access to use custom volume and brightness HUD controls.", "", "hand.raised.fill",
        "orange", "", "", "Not applicable on Linux: the desktop asks no accessibility permission of applications."},
    {PrivacyPermission::bluetooth, "bluetooth", "Bluetooth",
        "Allow Bluetooth access to read battery levels from supported accessories.", "bluetooth.white",
        "dot.radiowaves.left.and.right", "blue", "A powered Bluetooth adapter is available (BlueZ).",
        "No powered Bluetooth adapter was found (BlueZ).", "Not applicable on this system."},
    {PrivacyPermission::camera, "camera", "Camera", "Allow Camera access to display a camera preview in the notch.", "",
        "camera.fill", "gray", "A camera device (/dev/video*) can be read.",
        "No camera device (/dev/video*) can be read by this user.", "Not applicable on this system."},
    {PrivacyPermission::contacts, "contacts", "Contacts",
        "Allow Contacts access to show sender names and photos in Messages notifications.", "",
        "person.crop.circle.fill", "blue", "", "",
        "Not applicable on this system: no contacts source is connected, so there is nothing to grant."},
    {PrivacyPermission::mediaControls, "mediaControls", "Media Controls",
        "Allow media control event access so play, pause, and track buttons work from Now Playing.", "", "music.note",
        "red", "A media player answers on the session bus (MPRIS).",
        "No media player (MPRIS) is running on the session bus.", "Not applicable on this system."},
    {PrivacyPermission::fullDiskAccess, "fullDiskAccess", "Full Disk Access",
        "Allow Full Disk Access to display real names and custom icons of Focus modes.", "", "opticaldiscdrive.fill",
        "gray", "", "",
        "Not applicable on Linux: there is no Full Disk Access; the files' own permissions decide what can be read."},
    {PrivacyPermission::calendar, "calendar", "Calendar", "Allow Calendar access to display your upcoming events.", "",
        "calendar", "blue", "The calendars of Evolution Data Server can be read.",
        "Evolution Data Server does not answer on the session bus, so no calendar can be read.",
        "Not applicable on this system."},
    {PrivacyPermission::automation, "automation", "Automation (System Events)",
        "Allow automation of other applications, so the notch can control them.", "", "gearshape.2.fill", "gray", "",
        "", "Not applicable on Linux: applications need no permission to automate each other."},
};

// The result is also the last part of a note's key, so renaming a state here changes the
// translation keys that are looked up. The not applicable case leaves the switch and shares the
// final return.
QString stateName(PrivacyPermissionState state)
{
    switch (state) {
    case PrivacyPermissionState::granted:
        return QStringLiteral("granted");
    case PrivacyPermissionState::missing:
        return QStringLiteral("missing");
    case PrivacyPermissionState::notApplicable:
        break;
    }
    return QStringLiteral("notApplicable");
}

// The enumerator's number is the slot in the state arrays, which have kinds.size() entries. A
// permission numbered at or above that size makes at() throw std::out_of_range.
std::size_t indexOf(PrivacyPermission permission)
{
    return static_cast<std::size_t>(permission);
}

} // namespace

SettingsPermissionController::SettingsPermissionController(
    std::shared_ptr<const PrivacyPermissionProbe> probe, QObject* parent)
    : QObject(parent), probe_(std::move(probe)), self_(std::make_shared<SettingsPermissionController*>(this))
{
    // Until the first reading is published, each permission reads as missing, so its row offers
    // the check action.
    states_.fill(PrivacyPermissionState::missing);
    // Without a QGuiApplication there is no activation signal to connect to, and refreshes then
    // come only from direct calls.
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Access may have changed while the user was in another program, so coming back reads
            // the states again.
            if (state == Qt::ApplicationActive) {
                refresh();
            }
        });
    }
}

SettingsPermissionController::~SettingsPermissionController() = default;

PrivacyPermissionState SettingsPermissionController::state(PrivacyPermission permission) const
{
    return states_.at(indexOf(permission));
}

// Not applicable counts as granted here, since the user has nothing to do about it. The rows are
// stricter: their isGranted value is true for the granted state alone.
bool SettingsPermissionController::countsAsGranted(PrivacyPermission permission) const
{
    return state(permission) != PrivacyPermissionState::missing;
}

QVariantList SettingsPermissionController::permissionItems() const
{
    QVariantList items;
    for (const PermissionRow& row : permissionRows) {
        const QString name = QString::fromLatin1(row.name);
        const PrivacyPermissionState rowState = state(row.kind);
        // The note's text and its key both follow the state. For a granted camera the text is
        // grantedNote and the key is "settings.permissions.camera.note.granted".
        const char* note = rowState == PrivacyPermissionState::granted
            ? row.grantedNote
            : (rowState == PrivacyPermissionState::missing ? row.missingNote : row.notApplicableNote);
        // Only a missing permission gets a button, which matches requestAccess(): it ignores the
        // other states.
        const bool hasAction = rowState == PrivacyPermissionState::missing;
        const QString prefix = QStringLiteral("settings.permissions.") + name;
        items.append(QVariantMap {
            {QStringLiteral("kind"), name},
            {QStringLiteral("titleKey"), QString(prefix + QStringLiteral(".title"))},
            {QStringLiteral("fallbackTitle"), QString::fromUtf8(row.fallbackTitle)},
            {QStringLiteral("descriptionKey"), QString(prefix + QStringLiteral(".description"))},
            {QStringLiteral("fallbackDescription"), QString::fromUtf8(row.fallbackDescription)},
            {QStringLiteral("imageName"), QString::fromLatin1(row.imageName)},
            {QStringLiteral("systemImage"), QString::fromLatin1(row.systemImage)},
            {QStringLiteral("tint"), QString::fromLatin1(row.tint)},
            {QStringLiteral("state"), stateName(rowState)},
            {QStringLiteral("isGranted"), rowState == PrivacyPermissionState::granted},
            // A state the row has nothing to say about (a not applicable row before the first
            // reading) shows no note rather than its key.
            {QStringLiteral("noteKey"),
                *note == '\0' ? QString() : QString(prefix + QStringLiteral(".note.") + stateName(rowState))},
            {QStringLiteral("fallbackNote"), QString::fromUtf8(note)},
            {QStringLiteral("actionTitleKey"),
                hasAction ? QStringLiteral("settings.permissions.action.checkAgain") : QString()},
            {QStringLiteral("fallbackActionTitle"), hasAction ? QStringLiteral("Check Again") : QString()},
            {QStringLiteral("accessibilityIdentifier"), prefix},
        });
    }
    return items;
}

// Refreshes may overlap. If a second starts before the first has published, generation_ goes from
// 1 to 2; the result carrying 1 is then dropped and the one carrying 2 is published, whichever
// arrives first. The flag stays set throughout, so isRefreshingChanged() is emitted once at the
// start and once at the end.
void SettingsPermissionController::refresh()
{
    const quint64 generation = ++generation_;
    if (!isRefreshing_) {
        isRefreshing_ = true;
        Q_EMIT isRefreshingChanged();
    }
    QThreadPool::globalInstance()->start(
        [probe = probe_, weakSelf = std::weak_ptr<SettingsPermissionController*>(self_), generation] {
            std::array<PrivacyPermissionState, kinds.size()> states {};
            for (const PrivacyPermission kind : kinds) {
                states.at(indexOf(kind)) = probe->state(kind);
            }
            // The application object lives on the main thread, where the
            // controller is checked before it is touched.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weakSelf, generation, states] {
                    if (const std::shared_ptr<SettingsPermissionController*> self = weakSelf.lock()) {
                        (*self)->publish(generation, states);
                    }
                },
                Qt::QueuedConnection);
        });
}

void SettingsPermissionController::publish(
    quint64 generation, const std::array<PrivacyPermissionState, kinds.size()>& states)
{
    // A newer refresh is still under way, so its result will replace this one. Returning here also
    // leaves isRefreshing_ set for it.
    if (generation != generation_) {
        return;
    }
    // States and flag are both updated before either signal, so a slot on the first signal already
    // reads the new states.
    states_ = states;
    isRefreshing_ = false;
    Q_EMIT isRefreshingChanged();
    Q_EMIT statesChanged();
}

// Opens no system dialog: a request only probes again. An unknown kind, or one that is granted or
// not applicable, does nothing. The new reading covers all kinds, not just the one asked for, and
// arrives later through publish().
void SettingsPermissionController::requestAccess(const QString& kind)
{
    for (const PermissionRow& row : permissionRows) {
        if (QLatin1String(row.name) == kind && state(row.kind) == PrivacyPermissionState::missing) {
            refresh();
            return;
        }
    }
}

} // namespace larkspire
