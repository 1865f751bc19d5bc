/*
 * Checks and carries out quick actions, each ending in an Outcome. perform() drops the items that
 * are gone, then hands the rest to share(), which answers at once, or to copyToICloudDrive(). The
 * copy is prepared on the calling thread, run on the global thread pool, and its outcome is posted
 * back to the main thread.
 */
#include "FileQuickActionPerformer.h"

#include "ICloudDriveCopy.h"

#include "Foundation/MainThread.h"
#include "Platform/FileSharingServices.h"
#include "Platform/MailClient.h"

#include <QFile>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <iterator>

#include <sys/stat.h>

namespace larkspire {

namespace {

// Uses lstat, so a link counts as present even when its target is gone. A URL that is not a local
// file counts as absent.
bool quickActionItemExists(const QUrl& url)
{
    struct stat status {};
    return url.isLocalFile() && ::lstat(QFile::encodeName(url.toLocalFile()).constData(), &status) == 0;
}

// Uses stat, which follows links: a link to a regular file passes, while a folder or a link with a
// missing target fails.
bool quickActionIsRegularFile(const QUrl& url)
{
    struct stat status {};
    return url.isLocalFile() && ::stat(QFile::encodeName(url.toLocalFile()).constData(), &status) == 0
        && S_ISREG(status.st_mode);
}

// Mail and iCloud Drive have no sharing service and give none. Callers dereference the result, so
// they must deal with those two actions first.
std::optional<FileSharingServices::Service> quickActionService(FileQuickAction action)
{
    switch (action) {
    case FileQuickAction::airDrop:
        return FileSharingServices::Service::airDrop;
    case FileQuickAction::messages:
        return FileSharingServices::Service::messages;
    case FileQuickAction::mail:
    case FileQuickAction::iCloudDrive:
        break;
    }
    return std::nullopt;
}

} // namespace

FileQuickActionPerformer::FileQuickActionPerformer(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      mail_(dependencies.mail),
      sharing_(dependencies.sharing),
      homeFolder_(std::move(dependencies.homeFolder)),
      stagingArea_(std::move(dependencies.stagingArea)),
      localized_(std::move(dependencies.localized))
{
}

bool FileQuickActionPerformer::canPerform(FileQuickAction action, const QList<QUrl>& files) const
{
    if (files.isEmpty()) {
        return false;
    }
    if (action == FileQuickAction::mail) {
        // One folder among the files is enough to refuse mail for the whole list.
        return mail_.canAttach() && std::ranges::all_of(files, quickActionIsRegularFile);
    }
    if (action == FileQuickAction::iCloudDrive) {
        return ICloudDriveCopy::folder(homeFolder_).has_value();
    }
    // Mail and iCloud Drive have returned above, so there is a service to dereference.
    const FileSharingServices::Service service = *quickActionService(action);
    return sharing_.exists(service) && sharing_.canShare(service, files);
}

void FileQuickActionPerformer::perform(
    FileQuickAction action, const QList<QUrl>& files, std::function<void(Outcome)> done)
{
    QList<QUrl> remaining;
    // With three files of which one was deleted, the action goes on with the other two and reports
    // nothing about the third.
    std::ranges::copy_if(files, std::back_inserter(remaining), quickActionItemExists);
    if (remaining.isEmpty()) {
        done(failure(QStringLiteral("quickActions.error.noFiles")));
    } else if (action == FileQuickAction::iCloudDrive) {
        copyToICloudDrive(remaining, std::move(done));
    } else {
        done(share(action, remaining));
    }
}

FileQuickActionPerformer::Outcome FileQuickActionPerformer::share(FileQuickAction action, const QList<QUrl>& files)
{
    if (action == FileQuickAction::mail) {
        QStringList paths;
        for (const QUrl& file : files) {
            paths.append(file.toLocalFile());
        }
        // Asked again on the remaining files, as they may have changed since the button was
        // enabled. A mail client that does not start the message gives the same error as one that
        // cannot attach.
        if (canPerform(action, files) && mail_.composeWithAttachments(paths)) {
            return {Outcome::Kind::handedOff, 0, {}};
        }
        return failure(QStringLiteral("quickActions.error.unavailable"));
    }
    const FileSharingServices::Service service = *quickActionService(action);
    if (!sharing_.exists(service) || !sharing_.canShare(service, files)) {
        return failure(QStringLiteral("quickActions.error.unavailable"));
    }
    // What happens in the service's own window is not followed.
    sharing_.share(service, files, [](FileSharingServices::Verdict) { });
    return {Outcome::Kind::handedOff, 0, {}};
}

void FileQuickActionPerformer::copyToICloudDrive(const QList<QUrl>& files, std::function<void(Outcome)> done)
{
    const std::optional<QString> folder = ICloudDriveCopy::folder(homeFolder_);
    if (!folder) {
        done(failure(QStringLiteral("quickActions.error.noICloud")));
        return;
    }
    ICloudDriveCopy::Job job;
    try {
        // The refusal is thrown before the staging folder is made, so there is nothing to remove
        // on this path.
        job = ICloudDriveCopy::prepare(files, *folder, stagingArea_);
    } catch (const CopyIntoItselfError& intoItself) {
        done(failure(QStringLiteral("quickActions.error.intoItself %@"), {intoItself.name()}));
        return;
    }
    // The copy holds nothing of the performer, which may be gone before it ends: its answer then goes nowhere.
    QThreadPool::globalInstance()->start([guard = QPointer(this), job, done = std::move(done)] {
        Outcome outcome;
        try {
            // The count is of finished copies. If a later item fails, the outcome is a failure
            // with count 0, though the earlier copies stay in the folder.
            outcome = {Outcome::Kind::saved, static_cast<int>(ICloudDriveCopy::run(job).size()), {}};
        } catch (const FileTreeCopyError& copyFailure) {
            outcome = {Outcome::Kind::failed, 0, copyFailure.description()};
        }
        // The worker merely carries the guard along; it is tested on the main thread, right before
        // the answer is delivered.
        postToMainThread(nullptr, [guard, done, outcome] {
            if (guard) {
                done(outcome);
            }
        });
    });
}

FileQuickActionPerformer::Outcome FileQuickActionPerformer::failure(
    const QString& key, const QStringList& arguments) const
{
    // Without a localiser the bare key becomes the message and the arguments are dropped.
    return {Outcome::Kind::failed, 0, localized_ ? localized_(key, arguments) : key};
}

} // namespace larkspire
