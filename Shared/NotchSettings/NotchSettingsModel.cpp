/*
 * Stands between the QML settings pages and the store without a copy of the settings: their
 * getters read the store on every call. The setters of single settings pass through write(), or
 * through writeCase() when an enumeration is sent as text, and a stored value is followed by
 * settingsChanged. Changes made elsewhere come in through the store's objectWillChange and lead to
 * the same signal. The display list is the exception: it is cached here and changes only in
 * refreshDisplays().
 */
#include "Shared/NotchSettings/NotchSettingsModel.h"

#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/NotchDisplayCatalog.h"
#include "Platform/ScreenProvider.h"
#include "Shared/UIKit/SettingsText.h"

#include <QVariantMap>

namespace larkspire {

NotchSettingsModel::NotchSettingsModel(ApplicationSettingsStore& store, const NotchDisplayCatalog& displays,
    const ScreenProvider& screens, QObject* parent)
    : QObject(parent), store_(store), displays_(displays)
{
    // The store announces a change before it writes: the pages read the new
    // values once the write is done.
    connect(&store_, &SettingsStoreBase::objectWillChange, this, &NotchSettingsModel::settingsChanged,
        Qt::QueuedConnection);
    // Passed on as a bare signal: the cached display list is not refreshed by it, so a listener
    // that wants the new list calls refreshDisplays().
    connect(&screens, &ScreenProvider::screensChanged, this, &NotchSettingsModel::screensChanged);
}

// Stores first and signals second, so that a page reading back inside the signal gets what the
// store now holds. There is no comparison with the old value: setting the same value signals
// again.
template <typename Setting, typename Value> void NotchSettingsModel::write(Setting& setting, Value value)
{
    setting.set(std::move(value));
    Q_EMIT settingsChanged();
}

template <typename E, typename Setting> void NotchSettingsModel::writeCase(Setting& setting, const QString& rawValue)
{
    // Text that matches no case is dropped: nothing is stored and no signal is sent, so the
    // setting keeps the case it had.
    if (const std::optional<E> value = fromRawValue<E>(rawValue)) {
        write(setting, *value);
    }
}

bool NotchSettingsModel::isShowNotchStrokeEnabled() const
{
    return store_.isShowNotchStrokeEnabled.value();
}
void NotchSettingsModel::setIsShowNotchStrokeEnabled(bool on)
{
    write(store_.isShowNotchStrokeEnabled, on);
}
bool NotchSettingsModel::isDefaultActivityStrokeEnabled() const
{
    return store_.isDefaultActivityStrokeEnabled.value();
}
void NotchSettingsModel::setIsDefaultActivityStrokeEnabled(bool on)
{
    write(store_.isDefaultActivityStrokeEnabled, on);
}
double NotchSettingsModel::notchStrokeWidth() const
{
    return store_.notchStrokeWidth.value();
}
void NotchSettingsModel::setNotchStrokeWidth(double points)
{
    // The number goes to the setting as it comes; no range is applied in this class.
    write(store_.notchStrokeWidth, points);
}
double NotchSettingsModel::notchStrokeOpacity() const
{
    return store_.notchStrokeOpacity.value();
}
void NotchSettingsModel::setNotchStrokeOpacity(double fraction)
{
    write(store_.notchStrokeOpacity, fraction);
}
int NotchSettingsModel::notchWidth() const
{
    // The setting is written as a 64-bit number while the property is an int, hence the cast; it
    // is exact for values within the int range.
    return static_cast<int>(store_.notchWidth.value());
}
void NotchSettingsModel::setNotchWidth(int points)
{
    // Widened before the call because write() deduces its value type from the argument: a bare int
    // would reach set() as an int.
    write(store_.notchWidth, qint64 {points});
}
int NotchSettingsModel::notchHeight() const
{
    return static_cast<int>(store_.notchHeight.value());
}
void NotchSettingsModel::setNotchHeight(int points)
{
    write(store_.notchHeight, qint64 {points});
}
QString NotchSettingsModel::notchBackgroundStyle() const
{
    // The text comes from rawValue(), the counterpart of the fromRawValue() that writeCase() uses,
    // so what is read here is what the setter expects back.
    return rawValue(store_.notchBackgroundStyle.value());
}
void NotchSettingsModel::setNotchBackgroundStyle(const QString& style)
{
    writeCase<NotchBackgroundStyle>(store_.notchBackgroundStyle, style);
}
double NotchSettingsModel::notchGlassTint() const
{
    return store_.notchGlassTint.value();
}
void NotchSettingsModel::setNotchGlassTint(double fraction)
{
    write(store_.notchGlassTint, fraction);
}
QString NotchSettingsModel::notchAnimationPreset() const
{
    return rawValue(store_.notchAnimationPreset.value());
}
void NotchSettingsModel::setNotchAnimationPreset(const QString& preset)
{
    writeCase<NotchAnimationPreset>(store_.notchAnimationPreset, preset);
}
QString NotchSettingsModel::displayLocation() const
{
    return rawValue(store_.displayLocation.value());
}
void NotchSettingsModel::setDisplayLocation(const QString& location)
{
    writeCase<NotchDisplayLocation>(store_.displayLocation, location);
}
QString NotchSettingsModel::preferredDisplayUUID() const
{
    return store_.preferredDisplayUUID.value();
}
void NotchSettingsModel::setPreferredDisplayUUID(const QString& uuid)
{
    // UUID and name are two separate settings with a signal after each write, so a listener can
    // see the new UUID next to the old name until the second setter has run.
    write(store_.preferredDisplayUUID, uuid);
}
QString NotchSettingsModel::preferredDisplayName() const
{
    return store_.preferredDisplayName.value();
}
void NotchSettingsModel::setPreferredDisplayName(const QString& name)
{
    write(store_.preferredDisplayName, name);
}
bool NotchSettingsModel::isDisplayAutoSwitchEnabled() const
{
    return store_.isDisplayAutoSwitchEnabled.value();
}
void NotchSettingsModel::setIsDisplayAutoSwitchEnabled(bool on)
{
    write(store_.isDisplayAutoSwitchEnabled, on);
}
bool NotchSettingsModel::isNotchHiddenInFullscreenEnabled() const
{
    return store_.isNotchHiddenInFullscreenEnabled.value();
}
void NotchSettingsModel::setIsNotchHiddenInFullscreenEnabled(bool on)
{
    write(store_.isNotchHiddenInFullscreenEnabled, on);
}
bool NotchSettingsModel::isDynamicIslandHiddenInFullscreenEnabled() const
{
    return store_.isDynamicIslandHiddenInFullscreenEnabled.value();
}
void NotchSettingsModel::setIsDynamicIslandHiddenInFullscreenEnabled(bool on)
{
    write(store_.isDynamicIslandHiddenInFullscreenEnabled, on);
}
bool NotchSettingsModel::isCloseAtFocusLiveActivityEnabled() const
{
    return store_.isCloseAtFocusLiveActivityEnabled.value();
}
void NotchSettingsModel::setIsCloseAtFocusLiveActivityEnabled(bool on)
{
    write(store_.isCloseAtFocusLiveActivityEnabled, on);
}
bool NotchSettingsModel::isNotchTapToExpandEnabled() const
{
    return store_.isNotchTapToExpandEnabled.value();
}
void NotchSettingsModel::setIsNotchTapToExpandEnabled(bool on)
{
    // Writes the switch alone: notchExpandInteraction is a setting of its own and is not reset
    // here.
    write(store_.isNotchTapToExpandEnabled, on);
}
QString NotchSettingsModel::notchExpandInteraction() const
{
    return rawValue(store_.notchExpandInteraction.value());
}
void NotchSettingsModel::setNotchExpandInteraction(const QString& interaction)
{
    writeCase<NotchExpandInteraction>(store_.notchExpandInteraction, interaction);
}
QString NotchSettingsModel::notchCollapseInteraction() const
{
    return rawValue(store_.notchCollapseInteraction.value());
}
void NotchSettingsModel::setNotchCollapseInteraction(const QString& interaction)
{
    writeCase<NotchCollapseInteraction>(store_.notchCollapseInteraction, interaction);
}
double NotchSettingsModel::notchPressHoldDuration() const
{
    return store_.notchPressHoldDuration.value();
}
void NotchSettingsModel::setNotchPressHoldDuration(double seconds)
{
    write(store_.notchPressHoldDuration, seconds);
}
double NotchSettingsModel::notchHoverExpandDelay() const
{
    return store_.notchHoverExpandDelay.value();
}
void NotchSettingsModel::setNotchHoverExpandDelay(double seconds)
{
    write(store_.notchHoverExpandDelay, seconds);
}
QString NotchSettingsModel::notchMouseWheelSpeed() const
{
    return rawValue(store_.notchMouseWheelSpeed.value());
}
void NotchSettingsModel::setNotchMouseWheelSpeed(const QString& speed)
{
    writeCase<NotchMouseWheelSpeed>(store_.notchMouseWheelSpeed, speed);
}
bool NotchSettingsModel::isNotchHoverHapticEnabled() const
{
    return store_.isNotchHoverHapticEnabled.value();
}
void NotchSettingsModel::setIsNotchHoverHapticEnabled(bool on)
{
    write(store_.isNotchHoverHapticEnabled, on);
}
bool NotchSettingsModel::isNotchSwipeDismissEnabled() const
{
    return store_.isNotchSwipeDismissEnabled.value();
}
void NotchSettingsModel::setIsNotchSwipeDismissEnabled(bool on)
{
    write(store_.isNotchSwipeDismissEnabled, on);
}
bool NotchSettingsModel::isNotchSwipeRestoreEnabled() const
{
    return store_.isNotchSwipeRestoreEnabled.value();
}
void NotchSettingsModel::setIsNotchSwipeRestoreEnabled(bool on)
{
    write(store_.isNotchSwipeRestoreEnabled, on);
}
bool NotchSettingsModel::isNotchMouseDragGesturesEnabled() const
{
    return store_.isNotchMouseDragGesturesEnabled.value();
}
void NotchSettingsModel::setIsNotchMouseDragGesturesEnabled(bool on)
{
    // Mouse drags and trackpad swipes have one switch each, so a page that offers a single control
    // for both has to write both.
    write(store_.isNotchMouseDragGesturesEnabled, on);
}
bool NotchSettingsModel::isNotchTrackpadSwipeGesturesEnabled() const
{
    return store_.isNotchTrackpadSwipeGesturesEnabled.value();
}
void NotchSettingsModel::setIsNotchTrackpadSwipeGesturesEnabled(bool on)
{
    write(store_.isNotchTrackpadSwipeGesturesEnabled, on);
}

QString NotchSettingsModel::localeName() const
{
    // Worked out from the stored language at every read, so bindings get the new locale with the
    // settingsChanged that follows a language change.
    return SettingsText::localeNameFor(store_.appLanguage.value());
}

QVariantList NotchSettingsModel::priorityRows() const
{
    // One lambda serves both the sorting and the "priority" entry, so a row's place and its number
    // come from the same source and agree.
    const auto priority = [this](const NotchContentPriority::Key& key) { return store_.notchContentPriority(key); };
    QVariantList rows;
    for (const auto& key : NotchContentPriority::orderedByPriority(NotchContentPriority::keys(), priority)) {
        rows.append(QVariantMap {
            {QStringLiteral("key"), NotchContentPriority::id(key)},
            {QStringLiteral("titleKey"), NotchContentPriority::titleKey(key)},
            {QStringLiteral("image"), NotchContentPriority::image(key)},
            {QStringLiteral("color"), NotchContentPriority::color(key)},
            {QStringLiteral("defaultPriority"), NotchContentPriority::defaultPriority(key)},
            {QStringLiteral("priority"), priority(key)},
        });
    }
    // The rows are plain copies: changing one in QML does not reach the store, only setPriority()
    // does.
    return rows;
}

QStringList NotchSettingsModel::priorityKeys()
{
    QStringList keys;
    // Left in the order of keys(), without the sort by priority that priorityRows() applies.
    for (const auto& key : NotchContentPriority::keys()) {
        keys.append(NotchContentPriority::id(key));
    }
    return keys;
}

void NotchSettingsModel::setPriority(const QString& key, int priority)
{
    // An unknown key is ignored without a signal.
    if (const auto found = NotchContentPriority::key(key)) {
        // The number is handed over as given; this method applies no limits of its own. It does
        // not use write(), since the store takes a priority by its key rather than through a
        // setting object.
        store_.setNotchContentPriority(priority, *found);
        Q_EMIT settingsChanged();
    }
}

void NotchSettingsModel::refreshDisplays()
{
    QVariantList displays;
    // The primary display's ID is asked for anew each time, since another screen may have become
    // primary since the last call.
    for (const NotchDisplayOption& option : displays_.availableNotchDisplays(displays_.primaryDisplayID())) {
        displays.append(QVariantMap {
            {QStringLiteral("displayUUID"), option.displayUUID},
            {QStringLiteral("name"), option.name},
            {QStringLiteral("isBuiltIn"), option.isBuiltIn},
            {QStringLiteral("isMain"), option.isMain},
            {QStringLiteral("isAvailable"), option.isAvailable},
        });
    }
    // The lists are compared as a whole, order included, so a refresh that finds the same displays
    // sends no signal and bindings are not evaluated again.
    if (displays != availableDisplays_) {
        // Assigned before the signal, because listeners read availableDisplays() inside it.
        availableDisplays_ = displays;
        Q_EMIT availableDisplaysChanged();
    }
}

void NotchSettingsModel::syncPreferredDisplayMetadata()
{
    store_.syncPreferredDisplayMetadata();
    // Sent whether or not the store changed anything.
    Q_EMIT settingsChanged();
}

} // namespace larkspire
