/*
 * Loads the application-wide settings, reacts to their changes and restores their defaults. A
 * value assigned to a published setting reaches a handler, which writes it to the user defaults
 * and carries out the side effect: updating the login item, sending a size event, remembering a
 * display or posting a notification. Once the stored values are loaded, the constructor writes
 * back clamped stroke values, looks for a display if the specific rule lacks one, and applies the
 * launch-at-login setting. The resets assign through the same setters, so they set off the same
 * handlers.
 */
#include "Core/Settings/ApplicationSettingsStore.h"

#include "Core/Settings/NotchDisplayCatalog.h"
#include "Foundation/Logging.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/LoginItemService.h"
#include "Platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcLaunchAtLogin, "larkspire.core.settings")

namespace {

const QString launchAtLoginKey = QStringLiteral("isLaunchAtLoginEnabled");
const QString notchWidthKey = QStringLiteral("notchWidth");
const QString notchHeightKey = QStringLiteral("notchHeight");
const QString displayLocationKey = QStringLiteral("displayLocation");

// Like integerForKey: a stored integer (or whole number), else 0.
qint64 storedInteger(const UserDefaults& defaults, const QString& key)
{
    return StoredSettingValue<qint64>::read(defaults, key, 0);
}

// Turns raw text into its enum case and gives the fallback when no case has that text, so an
// unknown default still yields a valid case.
template <typename E> E caseOrFallback(const QString& raw, E fallback)
{
    return fromRawValue<E>(raw).value_or(fallback);
}

// Builds the variant map that is written to the user defaults. Each priority is widened to qint64,
// so all the stored variants have the same integer type.
QVariantMap storedForm(const NotchContentPriority::Overrides& overrides)
{
    QVariantMap stored;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        stored.insert(it.key(), QVariant(qint64(it.value())));
    }
    return stored;
}

} // namespace

// Each handler is given the previous value and reads the new one from the member, which is already
// updated when the handler runs. The handlers capture this, so they work on the store's own
// members and not on the constructor's parameters.
ApplicationSettingsStore::ApplicationSettingsStore(UserDefaults& defaults, const SettingsServices& services)
    : SettingsStoreBase(defaults),
      isLaunchAtLoginEnabled(*this,
          StoredSettingValue<bool>::read(defaults, launchAtLoginKey, defaultBool(launchAtLoginKey)),
          [this](const bool&) {
              // The choice is written before the login item is updated, so it is kept even if the
              // session refuses the request. The explicit this-> is needed because the
              // constructor's parameter hides the accessor of the same name.
              StoredSettingValue<bool>::write(this->defaults(), launchAtLoginKey, isLaunchAtLoginEnabled.value());
              updateLaunchAtLogin();
          }),
      notchWidth(*this, storedInteger(defaults, notchWidthKey),
          [this](const qint64& previous) {
              storeNotchSize(notchWidthKey, previous, notchWidth.value(), NotchSizeEvent::width);
          }),
      notchHeight(*this, storedInteger(defaults, notchHeightKey),
          [this](const qint64& previous) {
              storeNotchSize(notchHeightKey, previous, notchHeight.value(), NotchSizeEvent::height);
          }),
      displayLocation(*this,
          StoredSettingValue<NotchDisplayLocation>::read(defaults, displayLocationKey, NotchDisplayLocation::main),
          [this](const NotchDisplayLocation& previous) {
              StoredSettingValue<NotchDisplayLocation>::write(
                  this->defaults(), displayLocationKey, displayLocation.value());
              // The specific rule needs a display to go with it. The previous rule is passed on so
              // that the display it picks can become the remembered one: going from main to
              // specific remembers the display that main would choose.
              if (displayLocation.value() == NotchDisplayLocation::specific) {
                  ensureSpecificDisplaySelection(previous);
              }
          }),
      notchContentPriorityOverrides(
          *this, NotchContentPriority::sanitizedOverrides(NotchContentPriority::overrideValues(defaults)),
          [this](const NotchContentPriority::Overrides&) { storePriorityOverrides(); },
          &NotchContentPriority::sanitizedOverrides),
      services_(services)
{
    persistSanitizedNotchStrokeSettingsIfNeeded();
    // No previous rule is known at start-up, so main stands in for it. This has an effect only
    // when the specific rule was stored without a remembered display.
    ensureSpecificDisplaySelection(NotchDisplayLocation::main);
    // Runs at each start and not only on a change, because the approval flag begins as false and
    // has to reflect the session's present answer.
    updateLaunchAtLogin();
}

Subscription ApplicationSettingsStore::subscribeToLaunchAtLoginApprovalNeeded(
    const QObject* owner, PublishedSetting<bool>::Handler handler)
{
    return launchAtLoginApprovalNeeded_.subscribe(owner, std::move(handler));
}

// The switch keeps the user's value whatever the session answers; a refusal is
// logged and shows as the approval flag.
void ApplicationSettingsStore::updateLaunchAtLogin()
{
    const bool enabled = isLaunchAtLoginEnabled.value();
    // Both calls return a failure text; an empty one means the request went through.
    const QString failure
        = enabled ? services_.loginItems.registerLoginItem() : services_.loginItems.unregisterLoginItem();
    if (!failure.isEmpty()) {
        qCCritical(lcLaunchAtLogin).noquote() << "Launch-at-login update failed:" << failure;
    }
    // The status is asked after the request, so it shows the outcome, and only while the setting
    // is on. With the setting off the flag is false, even if unregistering failed.
    launchAtLoginApprovalNeeded_.set(enabled && services_.loginItems.status() != LoginItemService::Status::enabled);
}

// Shared by width and height. Assigning the value already in use neither writes nor sends, so a
// change from 0 to 12 stores 12 and sends one event, while 12 to 12 does nothing. The write comes
// first, so a receiver that reads the user defaults finds the new size.
void ApplicationSettingsStore::storeNotchSize(const QString& key, qint64 previous, qint64 current, NotchSizeEvent event)
{
    if (previous == current) {
        return;
    }
    StoredSettingValue<qint64>::write(defaults(), key, current);
    notchSizeEvent.send(event);
}

NotchScreenSelectionPreferences ApplicationSettingsStore::screenSelectionPreferences() const
{
    // No remembered display is kept as an empty string but handed out as nullopt, so a reader of
    // the preferences need not know that convention.
    const QString uuid = preferredDisplayUUID.value();
    return {displayLocation.value(), uuid.isEmpty() ? std::nullopt : std::optional<QString>(uuid),
        isDisplayAutoSwitchEnabled.value()};
}

// Tries to give the specific rule a remembered display. Under another rule it does nothing, and
// with a display already remembered it only refreshes the name, so an earlier choice is not
// replaced. Otherwise it takes the display picked by the previous rule, or else the first in the
// catalog's list.
void ApplicationSettingsStore::ensureSpecificDisplaySelection(NotchDisplayLocation previousLocation)
{
    if (displayLocation.value() != NotchDisplayLocation::specific) {
        return;
    }
    if (!preferredDisplayUUID.value().isEmpty()) {
        syncPreferredDisplayMetadata();
        return;
    }
    // The display the previous rule picks becomes the specific one.
    std::optional<NotchDisplayOption> chosen = services_.displays.preferredNotchDisplay(
        {previousLocation, std::nullopt, isDisplayAutoSwitchEnabled.value()});
    // The previous rule may pick nothing. If the list is empty too, the selection stays empty, and
    // the next start or the next switch to the specific rule tries again.
    if (!chosen) {
        const QList<NotchDisplayOption> available
            = services_.displays.availableNotchDisplays(services_.displays.primaryDisplayID());
        if (available.isEmpty()) {
            return;
        }
        chosen = available.first();
    }
    // An unavailable display is not remembered: once a UUID is set, the check above returns early,
    // and the rule would stay tied to that display.
    if (!chosen->isAvailable) {
        return;
    }
    preferredDisplayUUID.set(chosen->displayUUID);
    preferredDisplayName.set(chosen->name);
}

void ApplicationSettingsStore::syncPreferredDisplayMetadata()
{
    const QString uuid = preferredDisplayUUID.value();
    // Nothing remembered, nothing to refresh: only choosing the specific rule remembers a display.
    if (uuid.isEmpty()) {
        return;
    }
    const QList<NotchDisplayOption> available
        = services_.displays.availableNotchDisplays(services_.displays.primaryDisplayID());
    // Matches by UUID alone, since the name is the very thing that may have changed.
    const auto found = std::find_if(available.begin(), available.end(), [&uuid](const NotchDisplayOption& option) {
        return option.displayUUID.compare(uuid, Qt::CaseInsensitive) == 0;
    });
    // Display ids are upper case; one stored in another case names the same display.
    // A display that is not connected keeps its last known name.
    if (found != available.end() && found->name != preferredDisplayName.value()) {
        preferredDisplayName.set(found->name);
    }
}

int ApplicationSettingsStore::notchContentPriority(NotchContentPriority::Key key) const
{
    return notchContentPriorityOverrides.value().value(
        NotchContentPriority::id(key), NotchContentPriority::defaultPriority(key));
}

void ApplicationSettingsStore::setNotchContentPriority(int priority, NotchContentPriority::Key key)
{
    const int clamped
        = std::clamp(priority, NotchContentPriority::minimumOverride, NotchContentPriority::maximumOverride);
    // Works on a copy and assigns the finished map once, so the handler writes and posts a single
    // time for each call.
    NotchContentPriority::Overrides overrides = notchContentPriorityOverrides.value();
    // The priority is compared as passed, before clamping. Asking for exactly the built-in
    // priority removes the entry, and the key then follows the built-in value again.
    if (priority == NotchContentPriority::defaultPriority(key)) {
        overrides.remove(NotchContentPriority::id(key));
    } else {
        overrides.insert(NotchContentPriority::id(key), clamped);
    }
    notchContentPriorityOverrides.set(overrides);
}

// The overrides were cleaned when assigned; every assignment writes once and posts once.
void ApplicationSettingsStore::storePriorityOverrides()
{
    // Written before the post, so an observer that reads the overrides from the user defaults gets
    // the new ones.
    defaults().setValue(NotchContentPriority::overridesKey(), storedForm(notchContentPriorityOverrides.value()));
    services_.notifications.post(NotchContentPriority::prioritiesDidChangeNotification(), this);
}

// The members give clamped values while the user defaults may still hold a number outside the
// range; this brings the stored number in line. A stored stroke width of 5.0 reads as 3.0 under
// the range 1.0 to 3.0, so 3.0 is written back, while a stored 2.0 is left alone.
void ApplicationSettingsStore::persistSanitizedNotchStrokeSettingsIfNeeded()
{
    for (const StoredDefault<double>* setting : {&notchStrokeWidth, &notchStrokeOpacity}) {
        const std::optional<double> stored = StoredSettingValue<double>::accept(defaults().storedValue(setting->key()));
        // With no usable number stored nothing is written, so the setting goes on following its
        // default. A stored boolean is told apart by its type and left as it is.
        if (!stored || defaults().storedValue(setting->key()).typeId() == QMetaType::Bool) {
            continue;
        }
        const double sanitized = setting->value();
        if (sanitized != *stored) {
            StoredSettingValue<double>::write(defaults(), setting->key(), sanitized);
        }
    }
}

// Repeats all the settings of resetDisplay by hand and takes in the appearance through
// resetAppearance. A setting added to the display group therefore has to be added in both places.
void ApplicationSettingsStore::resetGeneral()
{
    isLaunchAtLoginEnabled.set(defaultBool(launchAtLoginKey));
    isDockIconVisible.set(defaultBool(isDockIconVisible.key()));
    resetAppearance();
    isMenuBarIconVisible.set(defaultBool(isMenuBarIconVisible.key()));
    displayLocation.set(caseOrFallback(defaultString(displayLocationKey), NotchDisplayLocation::main));
    preferredDisplayUUID.set(defaultString(preferredDisplayUUID.key()));
    preferredDisplayName.set(defaultString(preferredDisplayName.key()));
    isDisplayAutoSwitchEnabled.set(defaultBool(isDisplayAutoSwitchEnabled.key()));
    appLanguage.set(caseOrFallback(defaultString(appLanguage.key()), LarkspireLanguage::system));
    isNotchHiddenInFullscreenEnabled.set(defaultBool(isNotchHiddenInFullscreenEnabled.key()));
    isDynamicIslandHiddenInFullscreenEnabled.set(defaultBool(isDynamicIslandHiddenInFullscreenEnabled.key()));
}

void ApplicationSettingsStore::resetAppearance()
{
    appearanceMode.set(caseOrFallback(defaultString(appearanceMode.key()), SettingsAppearanceMode::system));
    isBlueNightMode.set(defaultBool(isBlueNightMode.key()));
}

// Restores the display rule, the remembered display and the fullscreen switches, and leaves the
// login item, icons, appearance and language as they are.
void ApplicationSettingsStore::resetDisplay()
{
    displayLocation.set(caseOrFallback(defaultString(displayLocationKey), NotchDisplayLocation::main));
    preferredDisplayUUID.set(defaultString(preferredDisplayUUID.key()));
    preferredDisplayName.set(defaultString(preferredDisplayName.key()));
    isDisplayAutoSwitchEnabled.set(defaultBool(isDisplayAutoSwitchEnabled.key()));
    isNotchHiddenInFullscreenEnabled.set(defaultBool(isNotchHiddenInFullscreenEnabled.key()));
    isDynamicIslandHiddenInFullscreenEnabled.set(defaultBool(isDynamicIslandHiddenInFullscreenEnabled.key()));
}

void ApplicationSettingsStore::resetGestures()
{
    isNotchTapToExpandEnabled.set(defaultBool(isNotchTapToExpandEnabled.key()));
    notchExpandInteraction.set(
        caseOrFallback(defaultString(notchExpandInteraction.key()), NotchExpandInteraction::hover));
    notchCollapseInteraction.set(
        caseOrFallback(defaultString(notchCollapseInteraction.key()), NotchCollapseInteraction::hoverLeaves));
    notchPressHoldDuration.set(defaultDouble(notchPressHoldDuration.key()));
    notchHoverExpandDelay.set(defaultDouble(notchHoverExpandDelay.key()));
    isNotchMouseDragGesturesEnabled.set(defaultBool(isNotchMouseDragGesturesEnabled.key()));
    isNotchTrackpadSwipeGesturesEnabled.set(defaultBool(isNotchTrackpadSwipeGesturesEnabled.key()));
    notchMouseWheelSpeed.set(caseOrFallback(defaultString(notchMouseWheelSpeed.key()), NotchMouseWheelSpeed::medium));
    isNotchSwipeDismissEnabled.set(defaultBool(isNotchSwipeDismissEnabled.key()));
    isNotchSwipeRestoreEnabled.set(defaultBool(isNotchSwipeRestoreEnabled.key()));
    isNotchHoverHapticEnabled.set(defaultBool(isNotchHoverHapticEnabled.key()));
    // Stored under a now-playing key, yet restored together with the gestures.
    isCloseAtFocusLiveActivityEnabled.set(defaultBool(isCloseAtFocusLiveActivityEnabled.key()));
}

void ApplicationSettingsStore::resetNotch()
{
    notchAnimationPreset.set(caseOrFallback(defaultString(notchAnimationPreset.key()), NotchAnimationPreset::balanced));
    resetGestures();
    // An empty map puts each key back to its built-in priority; the handler stores it and posts
    // the change notification.
    notchContentPriorityOverrides.set({});
    // The value comes from the defaults table and not from the fallback in the declaration. For
    // this setting the two differ: the table says false, the declaration true.
    isShowNotchStrokeEnabled.set(defaultBool(isShowNotchStrokeEnabled.key()));
    isDefaultActivityStrokeEnabled.set(defaultBool(isDefaultActivityStrokeEnabled.key()));
    isNotchSizeTemporaryActivityEnabled.set(defaultBool(isNotchSizeTemporaryActivityEnabled.key()));
    notchSizeTemporaryActivityDuration.set(defaultInt(notchSizeTemporaryActivityDuration.key()));
    notchStrokeWidth.set(defaultDouble(notchStrokeWidth.key()));
    notchStrokeOpacity.set(defaultDouble(notchStrokeOpacity.key()));
    notchBackgroundStyle.set(caseOrFallback(defaultString(notchBackgroundStyle.key()), NotchBackgroundStyle::black));
    notchGlassTint.set(defaultDouble(notchGlassTint.key()));
    // Width and height are compared separately, so a reset sends an event for each one that really
    // changes: two, one or none.
    notchWidth.set(defaultInt(notchWidthKey));
    notchHeight.set(defaultInt(notchHeightKey));
}

} // namespace larkspire
