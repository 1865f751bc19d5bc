/*
 * Keeps the display state of a bar and passes presses to the performer. run() starts an action,
 * and its outcome sets the check mark or the message, each cleared later by a scheduled task. The
 * file list is fetched through a callback at each question, so the model holds no copy of it.
 */
#include "QuickActionsBarModel.h"

#include "FileQuickActionPerformer.h"

namespace larkspire {

QuickActionsBarModel::QuickActionsBarModel(
    FileQuickActionPerformer& performer, Scheduler& scheduler, Files files, SavedText savedText, QObject* parent)
    : QObject(parent),
      performer_(performer),
      scheduler_(scheduler),
      files_(std::move(files)),
      savedText_(std::move(savedText))
{
}

// The revision goes unused here; passing it makes a QML binding depend on it and ask again. An
// unknown action name gives false.
bool QuickActionsBarModel::canPerform(const QString& action, int) const
{
    const std::optional<FileQuickAction> known = fromRawValue<FileQuickAction>(action);
    return known && performer_.canPerform(*known, files_());
}

void QuickActionsBarModel::filesChanged()
{
    ++revision_;
    Q_EMIT revisionChanged();
}

void QuickActionsBarModel::run(const QString& action)
{
    const std::optional<FileQuickAction> pressed = fromRawValue<FileQuickAction>(action);
    if (!pressed || working_ || !performer_.canPerform(*pressed, files_())) {
        return;
    }
    // Set before perform(), which may call back before it returns; set afterwards, it would undo
    // the reset and leave the bar busy.
    working_ = pressed == FileQuickAction::iCloudDrive ? pressed : std::nullopt;
    Q_EMIT stateChanged();
    performer_.perform(
        *pressed, files_(), [this, guard = QPointer(this), pressed](FileQuickActionPerformer::Outcome outcome) {
            // A copy can finish after the bar is gone, so the guard is tested before any member is
            // touched.
            if (!guard) {
                return;
            }
            working_.reset();
            switch (outcome.kind) {
            case FileQuickActionPerformer::Outcome::Kind::saved:
                flash(*pressed);
                show(savedText_(outcome.count), savedMessageSeconds);
                break;
            case FileQuickActionPerformer::Outcome::Kind::failed:
                // Drops a check mark still showing from an earlier action, so it does not stand
                // beside the error.
                done_.reset();
                show(outcome.message, failureMessageSeconds);
                break;
            case FileQuickActionPerformer::Outcome::Kind::handedOff:
                flash(*pressed);
                break;
            }
            Q_EMIT stateChanged();
        });
}

void QuickActionsBarModel::flash(FileQuickAction action)
{
    done_ = action;
    flashTask_ = scheduler_.schedule(checkMarkSeconds, [this, action] {
        // If another action has finished meanwhile, its mark is left alone.
        if (done_ == action) {
            done_.reset();
            Q_EMIT stateChanged();
        }
    });
}

void QuickActionsBarModel::show(const QString& message, double seconds)
{
    const int id = ++messageID_;
    message_ = message;
    messageTask_ = scheduler_.schedule(seconds, [this, id] {
        // A 4 s message at 0 s followed by a 3 s one at 3 s: a task due at 4 s finds a newer
        // number and does nothing, and the second message goes at 6 s.
        if (messageID_ == id) {
            message_.clear();
            Q_EMIT stateChanged();
        }
    });
}

} // namespace larkspire
