#include "Shared/NotchSurface/NotchContextMenuPresenter.h"

#include "Shared/NotchSurface/NotchContextMenuWindow.h"

namespace larkspire {

namespace {

// A press and its twin from the click watch arrive in the same turns.
constexpr qsizetype keptPresses = 4;

} // namespace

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
    connect(window, &NotchContextMenuWindow::pressTaken, this, [this](quint64 timestamp) {
        takenPresses_.append(timestamp);
        if (takenPresses_.size() > keptPresses) {
            takenPresses_.removeFirst();
        }
    });
    if (!window->openAt(globalPosition)) {
        window->dismiss();
    }
}

bool NotchContextMenuPresenter::holdsPress(quint64 timestamp) const
{
    return menuWindow() != nullptr || takenPresses_.contains(timestamp);
}

NotchContextMenuWindow* NotchContextMenuPresenter::menuWindow() const
{
    NotchContextMenuWindow* window = shown_.data();
    return window != nullptr && !window->isClosing() ? window : nullptr;
}

} // namespace larkspire
