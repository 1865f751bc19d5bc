#include "Shared/NotchSurface/NotchContextMenuPresenter.h"

#include "Shared/NotchSurface/NotchContextMenuWindow.h"

namespace larkspire {

NotchContextMenuPresenter::NotchContextMenuPresenter(NotchContextMenu menu, QQmlEngine& engine, QObject* parent)
    : QObject(parent), menu_(std::move(menu)), engine_(engine)
{
}

NotchContextMenuPresenter::~NotchContextMenuPresenter()
{
    // A dismissed menu is left to its pending deletion: it may be the one
    // whose entry is running the action that ends the presenter.
    NotchContextMenuWindow* window = shown_.data();
    if (window != nullptr && !window->isClosing()) {
        delete window;
    }
}

void NotchContextMenuPresenter::popup(const QPointF& globalPosition)
{
    if (NotchContextMenuWindow* previous = shown_.data(); previous != nullptr) {
        // Deleted later: this may run while the old menu still delivers an event.
        previous->dismiss();
    }
    auto* window = new NotchContextMenuWindow(engine_, menu_.items());
    shown_ = window;
    if (!window->openAt(globalPosition)) {
        window->dismiss();
    }
}

NotchContextMenuWindow* NotchContextMenuPresenter::menuWindow() const
{
    NotchContextMenuWindow* window = shown_.data();
    return window != nullptr && !window->isClosing() ? window : nullptr;
}

} // namespace larkspire
