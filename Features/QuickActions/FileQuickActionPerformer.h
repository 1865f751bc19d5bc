#pragma once

// Carries out the quick actions on a list of files. Mail attaches them to a
// new message of the desktop's mail program (xdg-email), where it exists and
// every file is a regular file; AirDrop and Messages go to the system's
// sharing services, which Linux does not have, so they are unavailable; the
// iCloud Drive copy runs on a worker and copies into that folder of the home
// folder, which normally does not exist here. Files that vanished are left
// out; with none left every action fails with "quickActions.error.noFiles".
// One performer serves every quick actions bar. Main thread only.

#include "FileQuickAction.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace larkspire {

class FileSharingServices;
class MailClient;

class FileQuickActionPerformer : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        enum class Kind { handedOff, saved, failed };
        Kind kind = Kind::failed;
        // The number of items copied (saved).
        int count = 0;
        // A localised message for the user (failed).
        QString message;
    };

    struct Dependencies {
        MailClient& mail;
        FileSharingServices& sharing;
        QString homeFolder;
        // Where the iCloud Drive copy stages its links.
        QString stagingArea;
        // Localises a message key in the user's language.
        std::function<QString(const QString& key, const QStringList& arguments)> localized;
    };

    explicit FileQuickActionPerformer(Dependencies dependencies, QObject* parent = nullptr);

    // Whether the action's button is enabled for these files; does not look at whether they exist.
    bool canPerform(FileQuickAction action, const QList<QUrl>& files) const;
    // Runs the action; `done` is called once on the main thread (at once but
    // for the iCloud Drive copy).
    void perform(FileQuickAction action, const QList<QUrl>& files, std::function<void(Outcome)> done);

private:
    Outcome share(FileQuickAction action, const QList<QUrl>& files);
    void copyToICloudDrive(const QList<QUrl>& files, std::function<void(Outcome)> done);
    Outcome failure(const QString& key, const QStringList& arguments = {}) const;

    MailClient& mail_;
    FileSharingServices& sharing_;
    QString homeFolder_;
    QString stagingArea_;
    std::function<QString(const QString&, const QStringList&)> localized_;
};

} // namespace larkspire
