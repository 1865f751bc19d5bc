#pragma once

// The upcoming-event activity as the program assembles it: the calendar model
// (the shell's calendar monitoring) over the platform's calendars, its
// settings store with the calendar reset, the events handler on an ungated
// route that also submits the calendar suggestion and run again at every
// change of the frontmost application, the notch views and the Calendar
// settings page.

#include "CalendarPlatform.h"

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class CalendarApplication;
class CalendarSettingsStore;
class CalendarViewModel;
class CandidateSink;
class NotchCalendarEventsHandler;
class Scheduler;
class SoundThemePlayer;
class UserDefaults;

class CalendarFeatureModule final : public FeatureModule {
public:
    explicit CalendarFeatureModule(CalendarPlatformFactory makePlatform);
    ~CalendarFeatureModule() override;

    QString name() const override { return QStringLiteral("Calendar"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Calendar"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    CalendarViewModel* viewModel() const { return viewModel_.get(); }
    CalendarSettingsStore* settings() const { return settings_.get(); }

    static const QString openCalendarAction;

private:
    void submitCandidate(CandidateSink& candidates) const;
    // Runs the handler now and at every change of the frontmost application.
    void followFrontmostApplication();

    CalendarPlatformFactory makePlatform_;
    CalendarPlatform platform_;
    UserDefaults* defaults_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    SettingsViewModel* settingsViewModel_ = nullptr;
    std::unique_ptr<SoundThemePlayer> sound_;
    std::unique_ptr<CalendarApplication> application_;
    std::unique_ptr<CalendarViewModel> viewModel_;
    std::unique_ptr<CalendarSettingsStore> settings_;
    std::unique_ptr<NotchCalendarEventsHandler> handler_;
};

} // namespace larkspire
