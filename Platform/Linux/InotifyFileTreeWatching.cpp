#include "Platform/Linux/InotifyFileTreeWatching.h"

#include "Foundation/Logging.h"

#include <QDir>
#include <QHash>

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
            struct stat status { };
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
            if (event->mask & IN_IGNORED) {
                folders_.remove(event->wd);
                continue;
            }
            const auto folder = folders_.constFind(event->wd);
            if (folder == folders_.cend() || event->len == 0) {
                continue;
            }
            const QString path = *folder + u'/' + QFile::decodeName(event->name);
            if (reach_ == InotifyFileTreeWatching::Reach::directEntries) {
                batch.append(path);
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

    int inotify_;
    int wake_;
    double latency_;
    InotifyFileTreeWatching::Reach reach_;
    FileTreeWatching::Batch onChange_;
    // Watch descriptor to folder path; used on the watch's thread once it runs.
    QHash<int, QString> folders_;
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
    bool watchesAny = false;
    for (const QString& folder : folders) {
        watchesAny = watch->addTree(QDir::cleanPath(folder), nullptr) || watchesAny;
    }
    if (!watchesAny) {
        return nullptr;
    }
    watch->start();
    return watch;
}

} // namespace larkspire
