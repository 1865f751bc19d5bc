#pragma once

// Turns a greeting into notch commands: shows it as a live activity while the
// greeting switch is on.

#include <QString>

namespace larkspire {

class GreetingSettingsStore;
class GreetingViewModel;
class NotchViewModel;

class GreetingEventsHandler {
public:
    GreetingEventsHandler(
        NotchViewModel& notchViewModel, GreetingViewModel& viewModel, GreetingSettingsStore& settings);

    void handleGreeting(const QString& name);

private:
    NotchViewModel& notchViewModel_;
    GreetingViewModel& viewModel_;
    GreetingSettingsStore& settings_;
};

} // namespace larkspire
