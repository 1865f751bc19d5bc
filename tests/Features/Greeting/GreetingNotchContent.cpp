/*
 * Supplies the greeting's rank and view to the notch. The rank is looked up on each call, and the
 * view model and defaults are held by reference, so both must outlive the content.
 */
#include "GreetingNotchContent.h"

#include "GreetingViewModel.h"

namespace larkspire {

const NotchContentPriority::Key GreetingNotchContent::priorityKey {QStringLiteral("greeting")};

GreetingNotchContent::GreetingNotchContent(GreetingViewModel& viewModel, const UserDefaults& defaults)
    : viewModel_(viewModel), defaults_(defaults)
{
}

int GreetingNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(priorityKey, defaults_);
}

NotchViewDescription GreetingNotchContent::makeView() const
{
    return {viewUrl(), &viewModel_, {}};
}

} // namespace larkspire
