/*
 * Turns the updater's change signal into show and hide requests for the notch, remembering the
 * last offer state so that repeated signals send nothing.
 */
#include "Features/GeneralSettings/SoftwareUpdateActivity.h"

#include "Features/GeneralSettings/SoftwareUpdateNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Updates/SoftwareUpdater.h"

namespace larkspire {

SoftwareUpdateActivity::SoftwareUpdateActivity(
    SoftwareUpdater& updater, NotchViewModel& notch, std::function<void()> openUpdatePage, QObject* parent)
    : QObject(parent), updater_(updater), notch_(notch), openUpdatePage_(std::move(openUpdatePage))
{
    connect(&updater_, &SoftwareUpdater::changed, this, &SoftwareUpdateActivity::follow);
    // The signal reports later changes only, so the state at launch is taken here by hand.
    follow();
}

void SoftwareUpdateActivity::follow()
{
    const bool isOffered = updater_.isUpdateAvailable();
    // An empty optional equals neither true nor false, so the first call gets past this test.
    if (shownOffer_ == isOffered) {
        return;
    }
    // Stored before sending, so a change signalled during the send is compared with the new state.
    shownOffer_ = isOffered;
    if (isOffered) {
        notch_.send(
            NotchState::showLiveActivity(std::make_shared<SoftwareUpdateNotchContent>(updater_, openUpdatePage_)));
    } else {
        notch_.send(NotchState::hideLiveActivity(SoftwareUpdateNotchContent::contentID()));
    }
}

} // namespace larkspire
