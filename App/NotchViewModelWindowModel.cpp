/*
 * Passes each call on unchanged to the notch view model, which is held by reference and must
 * outlive this adapter.
 */
#include "App/NotchViewModelWindowModel.h"

#include "Core/Notch/NotchViewModel.h"

namespace larkspire {

void NotchViewModelWindowModel::updateDimensions()
{
    viewModel_.updateDimensions();
}

bool NotchViewModelWindowModel::hasDisplayedContent() const
{
    return viewModel_.hasDisplayedContent();
}

void NotchViewModelWindowModel::setActivityPresentationHidden(bool hidden)
{
    viewModel_.setActivityPresentationHidden(hidden);
}

void NotchViewModelWindowModel::setLocked(bool locked)
{
    viewModel_.setLocked(locked);
}

} // namespace larkspire
