/*
 * Carries settings and the displayed state of the notch into the inputs of its root view and into
 * the view model. The constructor sets up all of it: appearance settings are copied to the inputs,
 * size settings make the view model update its dimensions, and the fullscreen setting together
 * with the content decides on hiding. A separate path follows the displayed item's ID and tells
 * the engine when it changes.
 */
#include "App/NotchRootViewBinding.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ApplicationSettingsStore.h"

namespace larkspire {

NotchRootViewBinding::NotchRootViewBinding(ApplicationSettingsStore& settings, NotchViewModel& viewModel,
    std::function<bool()> isFullscreenActive, QObject* parent)
    : QObject(parent), settings_(settings), viewModel_(viewModel), isFullscreenActive_(std::move(isFullscreenActive))
{
    // Not done through bind(), which hands the value on as it is: the enum has to become its raw
    // value first.
    subscriptions_.add(settings.notchBackgroundStyle.subscribe(
        this, [this](NotchBackgroundStyle style) { inputs_.setBackgroundStyle(rawValue(style)); }));
    bind(settings.notchGlassTint, &NotchRootViewInputs::setGlassTint);
    bind(settings.isShowNotchStrokeEnabled, &NotchRootViewInputs::setShowNotchStrokeEnabled);
    bind(settings.isDefaultActivityStrokeEnabled, &NotchRootViewInputs::setDefaultActivityStrokeEnabled);
    bind(settings.notchStrokeOpacity, &NotchRootViewInputs::setStrokeOpacity);
    bind(settings.notchStrokeWidth, &NotchRootViewInputs::setStrokeWidth);
    // For the sizes the first value is no change and an equal value needs no update, so both are
    // dropped. The inputs above do need the first value, to be filled at the start.
    const SubscribeOptions changesOnly {.dropFirst = true, .dropDuplicates = true};
    subscriptions_.add(
        settings.notchWidth.subscribe(this, [this](qint64) { viewModel_.updateDimensions(); }, changesOnly));
    subscriptions_.add(
        settings.notchHeight.subscribe(this, [this](qint64) { viewModel_.updateDimensions(); }, changesOnly));
    subscriptions_.add(
        settings.isDynamicIslandHiddenInFullscreenEnabled.subscribe(this, [this](bool) { refreshFullscreenHiding(); }));
    connect(
        &viewModel, &NotchViewModel::hasDisplayedContentChanged, this, &NotchRootViewBinding::refreshFullscreenHiding);
    followDisplayedItem();
}

template <typename Setting, typename Value>
void NotchRootViewBinding::bind(Setting& setting, void (NotchRootViewInputs::*set)(Value))
{
    subscriptions_.add(setting.subscribe(this, [this, set](const auto& value) { (inputs_.*set)(value); }));
}

void NotchRootViewBinding::followDisplayedItem()
{
    // Recorded before connecting, so the item shown at construction does not count as a change.
    displayedID_ = viewModel_.displayedContentID();
    connect(&viewModel_, &NotchViewModel::displayChanged, this, [this] {
        const QString id = viewModel_.displayedContentID();
        // The display can change while the item stays the same, and then the engine is not told.
        // The new ID is stored before the call, so a nested signal for the same item ends here.
        if (id != displayedID_) {
            displayedID_ = id;
            viewModel_.engine().handleStrokeVisibility();
        }
    });
}

void NotchRootViewBinding::refreshFullscreenHiding()
{
    // The conditions are tested in order, so the fullscreen state is asked for only while the
    // setting is on and nothing is displayed. The callback is not tested for emptiness and must be
    // set.
    const bool hidden = settings_.isDynamicIslandHiddenInFullscreenEnabled.value() && !viewModel_.hasDisplayedContent()
        && isFullscreenActive_();
    inputs_.setHiddenInFullscreen(hidden);
}

} // namespace larkspire
