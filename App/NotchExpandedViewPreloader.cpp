/*
 * Keeps at most one QML component, for the expanded view of the content displayed now.
 * Construction and each display change run followDisplayedItem(), which drops, keeps or replaces
 * it. The queries read that component alone and give an empty URL or false while there is none.
 */
#include "App/NotchExpandedViewPreloader.h"

#include "Core/Notch/NotchViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace larkspire {

NotchExpandedViewPreloader::NotchExpandedViewPreloader(QQmlEngine& engine, NotchViewModel& viewModel, QObject* parent)
    : QObject(parent), engine_(engine), viewModel_(viewModel)
{
    connect(&viewModel_, &NotchViewModel::displayChanged, this, &NotchExpandedViewPreloader::followDisplayedItem);
    // The signal tells only of later changes, so the content already displayed is looked at here.
    followDisplayedItem();
}

// Defined here because the unique_ptr needs the complete QQmlComponent type to delete it.
NotchExpandedViewPreloader::~NotchExpandedViewPreloader() = default;

QUrl NotchExpandedViewPreloader::preloadedView() const
{
    return component_ ? component_->url() : QUrl();
}

bool NotchExpandedViewPreloader::isPreloadedViewReady() const
{
    return component_ && component_->isReady();
}

bool NotchExpandedViewPreloader::isPreloadedViewCompiling() const
{
    return component_ && component_->isLoading();
}

void NotchExpandedViewPreloader::followDisplayedItem()
{
    const NotchContentPointer content = viewModel_.displayedContent();
    if (content == nullptr || !content->isExpandable()) {
        component_.reset();
        return;
    }
    const QUrl expanded = content->makeExpandedView().component;
    if (expanded.isEmpty() || expanded == content->makeView().component) {
        component_.reset();
        return;
    }
    // Replacing the component for the same view would throw away a compilation that is running or
    // done.
    if (component_ && component_->url() == expanded) {
        return;
    }
    // Compiled on the engine's loader thread; the expansion's Loader finds it in the type cache.
    component_ = std::make_unique<QQmlComponent>(&engine_, expanded, QQmlComponent::Asynchronous);
}

} // namespace larkspire
