#pragma once

// Makes the notch follow the settings at once: a switched-off live activity
// disappears, a switched-on one is shown when its feature is active, a
// restyled one is redrawn. Every reaction reads the current settings and the
// feature's state when it runs; the observer keeps no setting values.
//
// Observed so far: the in-app language (changes only, never the value present
// at creation, delivered on a later turn of the main loop). Each feature whose
// activity follows a switch adds its observation in the constructor, in the
// order connectivity, media and files, screen recording, lock screen, general.
// Main thread only; every subscription ends with the observer.

#include "Core/Settings/LarkspireLanguage.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>

#include <functional>

namespace larkspire {

class SettingsViewModel;

class NotchSettingsObserver : public QObject {
    Q_OBJECT
public:
    NotchSettingsObserver(SettingsViewModel& settings, Scheduler& scheduler,
        std::function<void(LarkspireLanguage)> onLanguageChanged, QObject* parent = nullptr);

private:
    void observeGeneralSettings();

    SettingsViewModel& settings_;
    Scheduler& scheduler_;
    std::function<void(LarkspireLanguage)> onLanguageChanged_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
