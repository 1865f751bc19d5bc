#pragma once

// Keeps the inputs of the notch's root view in step with the settings and the
// view model while the program runs: the background style, glass tint,
// outline switches, stroke opacity and width reach the view as soon as they
// are written; a change of the notch width or height setting re-measures the
// notch; a change of the displayed item re-judges the stroke's visibility;
// and the notch hides over a fullscreen window while it shows nothing, when
// the user asks for it. The view is created with inputs() as its "inputs".
//
//   NotchRootViewBinding binding(settingsViewModel.application(), viewModel,
//       [&] { return isFullscreenOnTheNotchScreen(); });
//   component.createWithInitialProperties({{"viewModel", …}, {"inputs", QVariant::fromValue(&binding.inputs())}});
//   binding.refreshFullscreenHiding();   // whenever fullscreen may have changed

#include "Foundation/Published.h"
#include "Shared/NotchSurface/NotchRootViewInputs.h"

#include <QObject>
#include <QString>

#include <functional>

namespace larkspire {

class ApplicationSettingsStore;
class NotchViewModel;

class NotchRootViewBinding : public QObject {
    Q_OBJECT
public:
    NotchRootViewBinding(ApplicationSettingsStore& settings, NotchViewModel& viewModel,
        std::function<bool()> isFullscreenActive, QObject* parent = nullptr);

    NotchRootViewInputs& inputs() { return inputs_; }
    void refreshFullscreenHiding();

private:
    template <typename Setting, typename Value> void bind(Setting& setting, void (NotchRootViewInputs::*set)(Value));
    void followDisplayedItem();

    NotchRootViewInputs inputs_;
    ApplicationSettingsStore& settings_;
    NotchViewModel& viewModel_;
    std::function<bool()> isFullscreenActive_;
    QString displayedID_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
