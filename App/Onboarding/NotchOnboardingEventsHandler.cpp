/*
 * Runs the walk-through from launch to finish, with its progress kept in UserDefaults.
 * checkFirstLaunch() either restores the ordinary activities at once or schedules the caller's
 * callback; present() stores a step and shows it as a live activity through the view model.
 * finish() marks the walk-through as seen, hides the steps through the engine, restores the
 * ordinary activities and only then replays the deferred ones. Whether a step is active is read
 * from the notch model, not from a flag kept here.
 */
#include "App/Onboarding/NotchOnboardingEventsHandler.h"

#include "App/Onboarding/OnboardingNotchContent.h"
#include "Platform/UserDefaults.h"
#include "Shared/Localisation/L10n.h"

namespace larkspire {

NotchOnboardingEventsHandler::NotchOnboardingEventsHandler(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    migrateLegacyHasSeenOnboardingIfNeeded();
}

void NotchOnboardingEventsHandler::migrateLegacyHasSeenOnboardingIfNeeded()
{
    UserDefaults& defaults = dependencies_.defaults;
    // A stored false counts as an answer too: with false here and true under the legacy key, the
    // result stays false.
    if (defaults.storedValue(QString::fromLatin1(hasSeenKey)).isValid()) {
        return;
    }
    // Only a stored true of the legacy flag counts; any other kind is ignored.
    const QVariant legacy = defaults.storedValue(QString::fromLatin1(legacyHasSeenKey));
    if (legacy.typeId() == QMetaType::Bool && legacy.toBool()) {
        defaults.setValue(QString::fromLatin1(hasSeenKey), true);
    }
}

void NotchOnboardingEventsHandler::checkFirstLaunch(std::function<void()> onShowOnboarding)
{
    migrateLegacyHasSeenOnboardingIfNeeded();
    if (hasSeenOnboarding()) {
        restorePostOnboardingActivities();
        return;
    }
    firstLaunchTask_ = dependencies_.scheduler.schedule(firstLaunchDelay, std::move(onShowOnboarding));
}

bool NotchOnboardingEventsHandler::hasSeenOnboarding() const
{
    return dependencies_.defaults.boolValue(QString::fromLatin1(hasSeenKey), false);
}

bool NotchOnboardingEventsHandler::isOnboardingActive() const
{
    // One snapshot serves both tests; an empty slot becomes nullopt, which contains() answers with
    // false.
    const NotchModel model = dependencies_.currentModel();
    const auto idOf = [](const NotchContentPointer& content) -> std::optional<QString> {
        return content ? std::optional(content->id()) : std::nullopt;
    };
    return OnboardingStepTable::contains(idOf(model.liveActivityContent))
        || OnboardingStepTable::contains(idOf(model.temporaryNotificationContent));
}

OnboardingSteps NotchOnboardingEventsHandler::resumedStep() const
{
    const QVariant stored = dependencies_.defaults.storedValue(QString::fromLatin1(stepKey));
    if (stored.typeId() != QMetaType::QString) {
        return OnboardingSteps::first;
    }
    // Text that names no step, such as "fifth", falls back to the first step, as a missing or
    // non-string value does above.
    return fromRawValue<OnboardingSteps>(stored.toString()).value_or(OnboardingSteps::first);
}

void NotchOnboardingEventsHandler::persistCurrentStep(OnboardingSteps step)
{
    dependencies_.defaults.setValue(QString::fromLatin1(stepKey), rawValue(step));
}

void NotchOnboardingEventsHandler::present(OnboardingSteps step)
{
    // Stays true for the life of this object, even after the steps are hidden.
    hasPresentedOnboardingThisSession_ = true;
    persistCurrentStep(step);
    dependencies_.sendToViewModel(NotchState::showLiveActivity(std::make_shared<OnboardingNotchContent>(step, this)));
}

void NotchOnboardingEventsHandler::hideOnboarding(bool markAsSeen)
{
    if (markAsSeen) {
        UserDefaults& defaults = dependencies_.defaults;
        defaults.setValue(QString::fromLatin1(hasSeenKey), true);
        defaults.setValue(QString::fromLatin1(stepKey), QString());
        defaults.removeValue(QString::fromLatin1(legacyHasSeenKey));
    }
    // Which step is showing is not tracked here, so the ids of all four are hidden. Going straight
    // to the engine takes them off the stack before the activities below are restored.
    for (const auto& entry : RawValueCases<OnboardingSteps>::cases) {
        dependencies_.sendToEngine(NotchState::hideLiveActivity(OnboardingStepTable::contentID(entry.value)));
    }
    // With markAsSeen false the stored step is kept, so resumedStep() can still return to it.
    if (markAsSeen) {
        restorePostOnboardingActivities();
    }
}

void NotchOnboardingEventsHandler::restorePostOnboardingActivities()
{
    if (dependencies_.restoreNowPlaying) {
        dependencies_.restoreNowPlaying();
    }
    // These callbacks may be left unset; the home pages need both of theirs set and the switch on.
    if (dependencies_.isHomePageLiveActivityEnabled && dependencies_.isHomePageLiveActivityEnabled()
        && dependencies_.showHomePages) {
        dependencies_.showHomePages();
    }
}

void NotchOnboardingEventsHandler::presentStep(const QString& stepRawValue)
{
    // An unknown raw value is dropped: nothing is shown and the stored step stays as it was.
    if (const std::optional<OnboardingSteps> step = fromRawValue<OnboardingSteps>(stepRawValue)) {
        present(*step);
    }
}

void NotchOnboardingEventsHandler::finish()
{
    hideOnboarding(true);
    if (dependencies_.showActivitiesDeferredByOnboarding) {
        dependencies_.showActivitiesDeferredByOnboarding();
    }
}

void NotchOnboardingEventsHandler::openPermissions()
{
    dependencies_.openSettings(SettingsDeepLinkTarget::subPage(QStringLiteral("permissions")));
}

void NotchOnboardingEventsHandler::openSettings()
{
    dependencies_.openSettings(SettingsDeepLinkTarget::section(QStringLiteral("general")));
}

QString NotchOnboardingEventsHandler::text(const QString& key, const QString& fallback) const
{
    return L10n::app(dependencies_.defaults, key, fallback);
}

bool NotchOnboardingEventsHandler::isDynamicIsland() const
{
    return dependencies_.currentModel().isDynamicIsland;
}

} // namespace larkspire
