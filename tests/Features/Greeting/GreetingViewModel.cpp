/*
 * Stores a greeted name before publishing it, so subscribers already read the new one.
 */
#include "GreetingViewModel.h"

namespace larkspire {

void GreetingViewModel::greet(const QString& name)
{
    if (!isMonitoring_) {
        return;
    }
    // A repeated name skips the change signal but is still sent.
    if (name != name_) {
        name_ = name;
        Q_EMIT nameChanged();
    }
    greeted.send(name);
}

} // namespace larkspire
