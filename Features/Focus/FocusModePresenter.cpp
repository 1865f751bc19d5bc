/*
 * Offers the manager's live state to QML as an icon, a tint and a title. Nothing is cached: each
 * getter resolves the kind again from the manager, and the presenter only has to announce that
 * something changed. The manager is held by reference and must outlive it.
 */
#include "FocusModePresenter.h"

#include "DoNotDisturbManager.h"

namespace larkspire {

FocusModePresenter::FocusModePresenter(const DoNotDisturbManager& manager, FocusModeLook look, QObject* parent)
    : QObject(parent), manager_(manager), look_(look)
{
    // The kind depends on both name and identifier, so a change of either can alter icon, tint and
    // title; all three signals therefore lead to the one notifier.
    for (const auto signal :
        {&DoNotDisturbManager::isDoNotDisturbActiveChanged, &DoNotDisturbManager::currentFocusModeNameChanged,
            &DoNotDisturbManager::currentFocusModeIdentifierChanged}) {
        connect(&manager_, signal, this, &FocusModePresenter::changed);
    }
}

FocusModeType FocusModePresenter::activeMode() const
{
    return FocusModes::resolve(manager_.currentFocusModeIdentifier(), manager_.currentFocusModeName());
}

bool FocusModePresenter::isActive() const
{
    return manager_.isDoNotDisturbActive();
}

QString FocusModePresenter::activeIcon() const
{
    return look_.icon(activeMode());
}

QColor FocusModePresenter::activeTint() const
{
    return look_.tint(activeMode());
}

QString FocusModePresenter::activeTitle() const
{
    const QString name = manager_.currentFocusModeName();
    return name.isEmpty() ? FocusModes::displayName(activeMode()) : name;
}

} // namespace larkspire
