#include "App/NotchRootViewBinding.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ApplicationSettingsStore.h"

namespace larkspire {

namespace {

const auto asIs = [](const auto& value) { return value; };

} // namespace

NotchRootViewBinding::NotchRootViewBinding(QObject& rootView, ApplicationSettingsStore& settings,
    NotchViewModel& viewModel, std::function<bool()> isFullscreenActive, QObject* parent)
    : QObject(parent),
      rootView_(&rootView),
      settings_(settings),
      viewModel_(viewModel),
      isFullscreenActive_(std::move(isFullscreenActive))
{
    bind(settings.notchBackgroundStyle, "backgroundStyle", [](NotchBackgroundStyle style) { return rawValue(style); });
    bind(settings.notchGlassTint, "glassTint", asIs);
    bind(settings.isShowNotchStrokeEnabled, "isShowNotchStrokeEnabled", asIs);
    bind(settings.isDefaultActivityStrokeEnabled, "isDefaultActivityStrokeEnabled", asIs);
    bind(settings.notchStrokeOpacity, "strokeOpacity", asIs);
    bind(settings.notchStrokeWidth, "strokeWidth", asIs);
    const SubscribeOptions changesOnly {.dropFirst = true, .dropDuplicates = true};
    subscriptions_.add(settings.notchWidth.subscribe(
        this, [this](qint64) { viewModel_.updateDimensions(); }, changesOnly));
    subscriptions_.add(settings.notchHeight.subscribe(
        this, [this](qint64) { viewModel_.updateDimensions(); }, changesOnly));
    subscriptions_.add(
        settings.isDynamicIslandHiddenInFullscreenEnabled.subscribe(this, [this](bool) { refreshFullscreenHiding(); }));
    connect(
        &viewModel, &NotchViewModel::hasDisplayedContentChanged, this, &NotchRootViewBinding::refreshFullscreenHiding);
    followDisplayedItem();
}

template <typename Setting, typename Convert>
void NotchRootViewBinding::bind(Setting& setting, const char* property, Convert convert)
{
    subscriptions_.add(setting.subscribe(this, [this, property, convert](const auto& value) {
        if (rootView_) {
            rootView_->setProperty(property, QVariant::fromValue(convert(value)));
        }
    }));
}

void NotchRootViewBinding::followDisplayedItem()
{
    displayedID_ = viewModel_.displayedContentID();
    connect(&viewModel_, &NotchViewModel::displayChanged, this, [this] {
        const QString id = viewModel_.displayedContentID();
        if (id != displayedID_) {
            displayedID_ = id;
            viewModel_.engine().handleStrokeVisibility();
        }
    });
}

void NotchRootViewBinding::refreshFullscreenHiding()
{
    if (!rootView_) {
        return;
    }
    const bool hidden = settings_.isDynamicIslandHiddenInFullscreenEnabled.value() && !viewModel_.hasDisplayedContent()
        && isFullscreenActive_();
    rootView_->setProperty("isHiddenInFullscreen", hidden);
}

} // namespace larkspire
