#pragma once

// The first-run walk-through in the notch: the launch check, the stored step
// (so a quit resumes where the user was), presenting a step, ending it, and
// restoring what would have been visible meanwhile. While a step is on screen
// `isOnboardingActive` is true and other features hold back their notch work.
//
// It is also the model of the onboarding view: the view calls presentStep(),
// finish(), openPermissions() and openSettings().

#include "App/Onboarding/OnboardingSteps.h"
#include "App/Settings/SettingsDeepLinkTarget.h"
#include "Core/Events/OnboardingPresenter.h"
#include "Core/Notch/NotchModel.h"
#include "Core/Notch/NotchState.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class UserDefaults;

class NotchOnboardingEventsHandler : public QObject, public OnboardingPresenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the coordinator makes the one handler")
public:
    static constexpr const char* hasSeenKey = "settings.general.hasSeenOnboarding";
    static constexpr const char* stepKey = "settings.general.onboardingStep";
    static constexpr const char* legacyHasSeenKey = "hasSeenOnboarding";
    static constexpr double firstLaunchDelay = 1.0;

    struct Dependencies {
        UserDefaults& defaults;
        Scheduler& scheduler;
        // Through the notch view model.
        std::function<void(const NotchState&)> sendToViewModel;
        // Straight to the engine, whose immediate effects take items off the stack at once.
        std::function<void(const NotchState&)> sendToEngine;
        std::function<NotchModel()> currentModel;
        // Brings back the now-playing activity when a session is active and its switch is on.
        std::function<void()> restoreNowPlaying;
        std::function<bool()> isHomePageLiveActivityEnabled;
        // Shows the home pages with no initial page.
        std::function<void()> showHomePages;
        std::function<void(const SettingsDeepLinkTarget&)> openSettings;
        // Replays the events held back while the walk-through was on screen.
        std::function<void()> showActivitiesDeferredByOnboarding;
    };

    explicit NotchOnboardingEventsHandler(Dependencies dependencies, QObject* parent = nullptr);

    void checkFirstLaunch(std::function<void()> onShowOnboarding) override;
    bool isOnboardingActive() const override;
    OnboardingSteps resumedStep() const;
    void persistCurrentStep(OnboardingSteps step);
    void present(OnboardingSteps step);
    void hideOnboarding(bool markAsSeen);
    void presentResumedStep() override { present(resumedStep()); }
    bool hasPresentedOnboardingThisSession() const override { return hasPresentedOnboardingThisSession_; }
    bool hasSeenOnboarding() const override;
    bool isOnboardingContentID(const QString& id) const override { return OnboardingStepTable::contains(id); }

    // For the view.
    Q_INVOKABLE void presentStep(const QString& stepRawValue);
    // Skip or Get started: ends the walk-through for good.
    Q_INVOKABLE void finish();
    Q_INVOKABLE void openPermissions();
    Q_INVOKABLE void openSettings();
    // A label in the in-app language, or its English fallback.
    Q_INVOKABLE QString text(const QString& key, const QString& fallback) const;
    // The notch is drawn as a pill (no camera housing).
    Q_INVOKABLE bool isDynamicIsland() const;

private:
    void migrateLegacyHasSeenOnboardingIfNeeded();
    void restorePostOnboardingActivities();

    Dependencies dependencies_;
    DelayedTask firstLaunchTask_;
    bool hasPresentedOnboardingThisSession_ = false;
};

} // namespace larkspire
