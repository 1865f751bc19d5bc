#pragma once

// The notch window's view of the notch view model.

#include "App/NotchWindowModel.h"

namespace larkspire {

class NotchViewModel;

class NotchViewModelWindowModel final : public NotchWindowModel {
public:
    explicit NotchViewModelWindowModel(NotchViewModel& viewModel) : viewModel_(viewModel) { }

    void updateDimensions() override;
    bool hasDisplayedContent() const override;
    void setActivityPresentationHidden(bool hidden) override;
    void setLocked(bool locked) override;

private:
    NotchViewModel& viewModel_;
};

} // namespace larkspire
