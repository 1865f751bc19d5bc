#pragma once

// Keeps "fileConverter.active" in step with the converter and the settings: it
// shows while the drag-and-drop and converter switches are on and a file is
// chosen, and hides otherwise. A newly chosen file also opens the activity:
// at once where the notch allows it, else as soon as the notch presents the
// activity (asked every 50 ms, at most 20 times). Every decision reads the
// settings afresh. Main thread only.

#include "Core/Notch/NotchContentProtocol.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace larkspire {

class FileConverterViewModel;
class MediaAndFilesSettingsStore;
class NotchViewModel;

class NotchFileConverterEventsHandler final : public QObject {
    Q_OBJECT
public:
    static constexpr int expansionAttempts = 20;
    static constexpr int expansionInterval = 50;

    // Follows the converter's item from now on (its current one first).
    NotchFileConverterEventsHandler(NotchViewModel& notch, FileConverterViewModel& converter,
        const MediaAndFilesSettingsStore& settings, std::function<NotchContentPointer()> makeContent,
        QObject* parent = nullptr);

    // Shows or hides the activity; without an answer the converter is asked now. Never expands it.
    void syncFileConverterLiveActivity(std::optional<bool> hasItem);
    void hideFileConverterLiveActivity();

    bool isWaitingToExpand() const { return expansion_.isActive(); }

private:
    bool shows(bool hasItem) const;
    void itemChanged(bool hasItem);
    void tryExpansion();
    bool expandIfReady();

    NotchViewModel& notch_;
    FileConverterViewModel& converter_;
    const MediaAndFilesSettingsStore& settings_;
    std::function<NotchContentPointer()> makeContent_;
    QTimer expansion_;
    int attemptsLeft_ = 0;
};

} // namespace larkspire
