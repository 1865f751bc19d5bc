/*
 * Turns changes of the converter's item, and sync calls, into show and hide events for the notch.
 * Both routes pass the same test of item and settings, but an item change also works towards
 * expansion: one direct attempt, then a repeating timer that asks until the notch has caught up.
 * Hiding stops that timer, so a cleared file leaves no attempt pending.
 */
#include "NotchFileConverterEventsHandler.h"

#include "FileConverterActiveNotchContent.h"
#include "FileConverterViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"

#include <QPointer>

namespace larkspire {

NotchFileConverterEventsHandler::NotchFileConverterEventsHandler(NotchViewModel& notch,
    FileConverterViewModel& converter, const MediaAndFilesSettingsStore& settings,
    std::function<NotchContentPointer()> makeContent, QObject* parent)
    : QObject(parent), notch_(notch), converter_(converter), settings_(settings), makeContent_(std::move(makeContent))
{
    expansion_.setInterval(expansionInterval);
    connect(&expansion_, &QTimer::timeout, this, &NotchFileConverterEventsHandler::tryExpansion);
    // The first call can come from inside setOnItemChange, so makeContent_ and the timer's
    // interval must be set by now. The guard turns later calls into nothing once this handler is
    // destroyed.
    converter_.setOnItemChange([guard = QPointer(this)](const std::optional<FileConverterItem>& item) {
        if (guard) {
            guard->itemChanged(item.has_value());
        }
    });
}

void NotchFileConverterEventsHandler::syncFileConverterLiveActivity(std::optional<bool> hasItem)
{
    if (shows(hasItem.value_or(converter_.hasItem()))) {
        notch_.send(NotchState::showLiveActivity(makeContent_()));
    } else {
        hideFileConverterLiveActivity();
    }
}

void NotchFileConverterEventsHandler::hideFileConverterLiveActivity()
{
    expansion_.stop();
    notch_.send(NotchState::hideLiveActivity(FileConverterActiveNotchContent::contentID()));
}

bool NotchFileConverterEventsHandler::shows(bool hasItem) const
{
    return hasItem && settings_.isDragAndDropLiveActivityEnabled.value()
        && settings_.isFileConverterLiveActivityEnabled.value();
}

void NotchFileConverterEventsHandler::itemChanged(bool hasItem)
{
    if (!shows(hasItem)) {
        hideFileConverterLiveActivity();
        return;
    }
    notch_.send(NotchState::showLiveActivity(makeContent_()));
    if (notch_.canExpandActiveLiveActivity()) {
        notch_.performActiveLiveActivityExpansion();
    }
    // The show is played as a queued transition: the activity may not be presented yet.
    attemptsLeft_ = expansionAttempts;
    expansion_.start();
}

void NotchFileConverterEventsHandler::tryExpansion()
{
    // A failed 20th tick takes the counter from 1 to 0 and ends the wait, about one second after
    // the start (20 x 50 ms).
    if (expandIfReady() || --attemptsLeft_ <= 0) {
        expansion_.stop();
    }
}

bool NotchFileConverterEventsHandler::expandIfReady()
{
    // True means "stop asking", not "expanded": without an item nothing is left to open.
    if (!converter_.hasItem()) {
        return true;
    }
    const NotchModel& model = notch_.notchModel();
    if (model.liveActivityContent == nullptr
        || model.liveActivityContent->id() != FileConverterActiveNotchContent::contentID()
        || model.temporaryNotificationContent != nullptr) {
        return false;
    }
    if (!model.isLiveActivityExpanded && notch_.canExpandActiveLiveActivity()) {
        notch_.performActiveLiveActivityExpansion();
    }
    return true;
}

} // namespace larkspire
