#pragma once

// What a quick actions bar shows and does: a button per action, enabled while
// the performer can run it on the host's files (asked afresh at every render
// and press, never cached), a check mark on the action that finished for
// 1.6 s, a spinner while the iCloud Drive copy runs (every action button is
// disabled meanwhile), and a one-line message after a copy (3 s) or a failure
// (4 s); a newer message keeps its full time. The "more" button would open a
// share picker, which Linux does not have: it is always unavailable. Main
// thread only.

#include "FileQuickAction.h"

#include "Foundation/Scheduler.h"

#include <QPointer>

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class FileQuickActionPerformer;

class QuickActionsBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bar's host")
    // Bumped whenever the host's files may have changed; bindings that ask canPerform() pass it along.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // The action whose check mark shows, or empty.
    Q_PROPERTY(QString done READ done NOTIFY stateChanged)
    // The action in progress ("iCloudDrive"), or empty.
    Q_PROPERTY(QString working READ working NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool isSharePickerAvailable READ isSharePickerAvailable CONSTANT)
public:
    static constexpr double checkMarkSeconds = 1.6;
    static constexpr double savedMessageSeconds = 3.0;
    static constexpr double failureMessageSeconds = 4.0;

    using Files = std::function<QList<QUrl>()>;
    // Localises the saved-count text in the user's language.
    using SavedText = std::function<QString(int count)>;
    using Factory = std::function<std::unique_ptr<QuickActionsBarModel>(Files files)>;

    QuickActionsBarModel(FileQuickActionPerformer& performer, Scheduler& scheduler, Files files, SavedText savedText,
        QObject* parent = nullptr);

    int revision() const { return revision_; }
    QString done() const { return done_ ? rawValue(*done_) : QString(); }
    QString working() const { return working_ ? rawValue(*working_) : QString(); }
    QString message() const { return message_; }
    bool isSharePickerAvailable() const { return false; }

    // "airDrop", "mail", "messages" or "iCloudDrive".
    Q_INVOKABLE bool canPerform(const QString& action, int revision) const;
    Q_INVOKABLE void run(const QString& action);
    // The host's files may have changed.
    void filesChanged();

Q_SIGNALS:
    void revisionChanged();
    void stateChanged();

private:
    void flash(FileQuickAction action);
    void show(const QString& message, double seconds);

    FileQuickActionPerformer& performer_;
    Scheduler& scheduler_;
    Files files_;
    SavedText savedText_;
    int revision_ = 0;
    std::optional<FileQuickAction> done_;
    std::optional<FileQuickAction> working_;
    QString message_;
    int messageID_ = 0;
    DelayedTask flashTask_;
    DelayedTask messageTask_;
};

} // namespace larkspire
