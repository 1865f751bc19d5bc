/*
 * Reads the greeting switch afresh for every greeting and, when it is on, sends content built on
 * the shared view model. The name goes unused here, because greet() has already stored it there.
 */
#include "GreetingEventsHandler.h"

#include "GreetingNotchContent.h"
#include "GreetingSettingsStore.h"

#include "Core/Notch/NotchViewModel.h"

namespace larkspire {

GreetingEventsHandler::GreetingEventsHandler(
    NotchViewModel& notchViewModel, GreetingViewModel& viewModel, GreetingSettingsStore& settings)
    : notchViewModel_(notchViewModel), viewModel_(viewModel), settings_(settings)
{
}

void GreetingEventsHandler::handleGreeting(const QString&)
{
    if (!settings_.isGreetingEnabled.value()) {
        return;
    }
    notchViewModel_.send(
        NotchState::showLiveActivity(std::make_shared<GreetingNotchContent>(viewModel_, settings_.defaults())));
}

} // namespace larkspire
