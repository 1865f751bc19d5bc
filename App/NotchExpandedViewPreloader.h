#pragma once

// Compiles the expanded view of the item the notch shows while it is still
// compact, so that expanding it only creates the view. Compiling a view takes
// longer than a frame; done in the expansion's first frame it stalls the
// animation that frame starts. The compiled view stays in the engine's type
// cache while the preloader holds its component; it is let go when the
// displayed item has no expanded view of its own any more.
//
//   NotchExpandedViewPreloader preloader(engine, viewModel);

#include <QObject>
#include <QUrl>

#include <memory>

class QQmlComponent;
class QQmlEngine;

namespace larkspire {

class NotchViewModel;

class NotchExpandedViewPreloader : public QObject {
    Q_OBJECT
public:
    NotchExpandedViewPreloader(QQmlEngine& engine, NotchViewModel& viewModel, QObject* parent = nullptr);
    ~NotchExpandedViewPreloader() override;

    // The view being compiled or held, or an empty URL.
    QUrl preloadedView() const;
    bool isPreloadedViewReady() const;
    // The view is still being compiled: it is neither ready nor known to fail.
    bool isPreloadedViewCompiling() const;

private:
    void followDisplayedItem();

    QQmlEngine& engine_;
    NotchViewModel& viewModel_;
    std::unique_ptr<QQmlComponent> component_;
};

} // namespace larkspire
