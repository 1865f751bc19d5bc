#include "Platform/Linux/InotifyFileTreeWatching.h"

#include "Foundation/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace larkspire {

LARKSPIRE_LOGGER(lcInotify, "larkspire.platform.inotify")

namespace {

constexpr uint32_t inotifyFolderEvents = IN_CREATE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE
    | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
constexpr uint32_t inotifyEntryEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE | IN_DELETE
    | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
// Above a missing root: it being made or moved in, or the folder itself going.
constexpr uint32_t inotifyWaitEvents = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

class InotifyFileTreeWatch final : public FileTreeWatch {
public:
    InotifyFileTreeWatch(
        int inotify, int wake, double latency, InotifyFileTreeWatching::Reach reach, FileTreeWatching::Batch onChange)
        : inotify_(inotify), wake_(wake), latency_(latency), reach_(reach), onChange_(std::move(onChange))
    {
    }

    ~InotifyFileTreeWatch() override
    {
        if (thread_.joinable()) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
            thread_.join();
        }
        ::close(inotify_);
        ::close(wake_);
    }

    // Watches each root that exists, and waits for the others to be made.
    bool watchRoots(const QStringList& roots)
    {
        roots_ = roots;
        for (const QString& root : roots) {
            if (!addTree(root, nullptr)) {
                missingRoots_.insert(root);
            }
        }
        QStringList found;
        waitForMissingRoots(found);
        return missingRoots_.size() < roots_.size() || !waiting_.isEmpty();
    }

    // Watches `folder` and every folder below it; appends the files found below it to `found`.
    bool addTree(const QString& folder, QStringList* found)
    {
        const bool directEntries = reach_ == InotifyFileTreeWatching::Reach::directEntries;
        const int descriptor = ::inotify_add_watch(
            inotify_, QFile::encodeName(folder).constData(), directEntries ? inotifyEntryEvents : inotifyFolderEvents);
        if (descriptor < 0) {
            if (errno == ENOSPC) {
                qCWarning(lcInotify) << "out of inotify watches; a folder goes unwatched:" << privateValue(folder);
            }
            return false;
        }
        folders_.insert(descriptor, folder);
        if (directEntries) {
            return true;
        }
        DIR* directory = ::opendir(QFile::encodeName(folder).constData());
        if (!directory) {
            return true;
        }
        while (const dirent* entry = ::readdir(directory)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name == u"." || name == u"..") {
                continue;
            }
            const QString path = folder + u'/' + name;
            struct stat status {};
            if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
                continue;
            }
            if (S_ISDIR(status.st_mode)) {
                addTree(path, found);
            } else if (found) {
                found->append(path);
            }
        }
        ::closedir(directory);
        return true;
    }

    void start()
    {
        thread_ = std::thread([this] { run(); });
    }

private:
    void run()
    {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        QStringList batch;
        std::chrono::steady_clock::time_point deadline;
        for (;;) {
            int timeout = -1;
            if (!batch.isEmpty()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                timeout = static_cast<int>(std::max<qint64>(left.count(), 0));
            }
            pollfd descriptors[] = {{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}};
            const int ready = ::poll(descriptors, 2, timeout);
            if (ready < 0 && errno != EINTR) {
                return;
            }
            if (descriptors[1].revents & POLLIN) {
                return;
            }
            if (descriptors[0].revents & POLLIN) {
                const bool wasEmpty = batch.isEmpty();
                readEvents(batch);
                if (wasEmpty && !batch.isEmpty()) {
                    deadline = std::chrono::steady_clock::now()
                        + std::chrono::milliseconds(static_cast<qint64>(latency_ * 1000));
                }
            }
            if (!batch.isEmpty() && std::chrono::steady_clock::now() >= deadline) {
                onChange_(batch);
                batch.clear();
            }
        }
    }

    void readEvents(QStringList& batch)
    {
        alignas(inotify_event) char buffer[16384];
        const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
        if (length <= 0) {
            return;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                qCWarning(lcInotify) << "the inotify event queue overflowed; changes were lost";
                for (const QString& folder : std::as_const(folders_)) {
                    batch.append(folder);
                }
                continue;
            }
            if (waiting_.contains(event->wd)
                && (event->mask & (IN_ISDIR | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF))) {
                // A folder made or moved in where a missing root would be, or that place itself gone.
                if (event->mask & IN_IGNORED) {
                    waiting_.remove(event->wd);
                }
                waitForMissingRoots(batch);
            }
            if (!folders_.contains(event->wd)) {
                continue;
            }
            if (event->mask & IN_IGNORED) {
                // Deleted or unmounted: a root is waited for until it is made again.
                forgetRootOrFolder(event->wd, batch);
                continue;
            }
            const auto folder = folders_.constFind(event->wd);
            if (folder == folders_.cend()) {
                continue;
            }
            if ((event->mask & IN_MOVE_SELF) && roots_.contains(*folder)) {
                // The watch would follow the folder to its new place under its old name.
                ::inotify_rm_watch(inotify_, event->wd);
                forgetRootOrFolder(event->wd, batch);
                continue;
            }
            if (event->len == 0) {
                continue;
            }
            const QString path = *folder + u'/' + QFile::decodeName(event->name);
            if (reach_ == InotifyFileTreeWatching::Reach::directEntries) {
                batch.append(path);
                continue;
            }
            if ((event->mask & IN_ISDIR) && (event->mask & IN_MOVED_FROM)) {
                // Moved away or renamed: watched again under its new name if it stays below a root.
                forgetFoldersAt(path);
                continue;
            }
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) {
                // A folder made or moved in: watched at once, with what it already holds.
                addTree(path, &batch);
                continue;
            }
            if (event->mask & IN_ISDIR) {
                continue;
            }
            batch.append(path);
        }
    }

    // Stops the watches of `path` and of every folder below it.
    void forgetFoldersAt(const QString& path)
    {
        for (auto folder = folders_.begin(); folder != folders_.end();) {
            if (*folder == path || folder->startsWith(path + u'/')) {
                ::inotify_rm_watch(inotify_, folder.key());
                folder = folders_.erase(folder);
            } else {
                ++folder;
            }
        }
    }

    // A watch that ended: a root's end is reported as the root itself (its changes are lost), with
    // every watch below it, and the root is waited for.
    void forgetRootOrFolder(int descriptor, QStringList& batch)
    {
        const QString path = folders_.take(descriptor);
        if (!roots_.contains(path)) {
            return;
        }
        forgetFoldersAt(path);
        missingRoots_.insert(path);
        batch.append(path);
        waitForMissingRoots(batch);
    }

    // Watches each missing root that exists now (reported as itself: what it holds was not seen);
    // for the others, the nearest folder above that exists, to hear of them being made.
    void waitForMissingRoots(QStringList& batch)
    {
        QSet<int> waiting;
        // A root may be made between the look and the watch on the folder above it: looked at again.
        for (int round = 0; round < 2 && !missingRoots_.isEmpty(); ++round) {
            for (auto root = missingRoots_.begin(); root != missingRoots_.end();) {
                if (addTree(*root, &batch)) {
                    batch.append(*root);
                    root = missingRoots_.erase(root);
                } else {
                    ++root;
                }
            }
            for (const QString& root : std::as_const(missingRoots_)) {
                if (const int descriptor = watchNearestExistingFolderAbove(root); descriptor >= 0) {
                    waiting.insert(descriptor);
                }
            }
        }
        for (const int old : std::as_const(waiting_)) {
            if (!waiting.contains(old) && !folders_.contains(old)) {
                ::inotify_rm_watch(inotify_, old);
            }
        }
        waiting_ = waiting;
    }

    int watchNearestExistingFolderAbove(const QString& root)
    {
        for (QString above = QFileInfo(root).path();; above = QFileInfo(above).path()) {
            const int descriptor
                = ::inotify_add_watch(inotify_, QFile::encodeName(above).constData(), inotifyWaitEvents | IN_MASK_ADD);
            if (descriptor >= 0 || above == u"/" || above == u".") {
                return descriptor;
            }
        }
    }

    int inotify_;
    int wake_;
    double latency_;
    InotifyFileTreeWatching::Reach reach_;
    FileTreeWatching::Batch onChange_;
    // Used on the watch's thread once it runs.
    QStringList roots_;
    // Watch descriptor to folder path.
    QHash<int, QString> folders_;
    QSet<QString> missingRoots_;
    // Watches on the folders above missing roots.
    QSet<int> waiting_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<FileTreeWatch> InotifyFileTreeWatching::watch(const QStringList& folders, Batch onChange)
{
    const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0) {
        qCWarning(lcInotify) << "cannot start inotify:" << ::strerror(errno);
        return nullptr;
    }
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ::close(inotify);
        return nullptr;
    }
    auto watch = std::make_unique<InotifyFileTreeWatch>(inotify, wake, latency_, reach_, std::move(onChange));
    QStringList roots;
    for (const QString& folder : folders) {
        if (const QString root = QDir::cleanPath(folder); !roots.contains(root)) {
            roots.append(root);
        }
    }
    if (!watch->watchRoots(roots)) {
        return nullptr;
    }
    watch->start();
    return watch;
}

} // namespace larkspire
