/*
 * Keeps one non-blocking inotify descriptor with a watch on the device folder and one on each
 * video node in it. The constructor sets the watches, and each later look drains the queued events
 * into one yes or no, scanning the folder again if video nodes came or went. Where watching fails,
 * the answer falls back to "changed".
 */
#include "Platform/Linux/VideoNodeUseWatch.h"

#include <cstring>

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace larkspire {

namespace {

constexpr char nodePrefix[] = "video";
constexpr uint32_t nodeEvents = IN_OPEN | IN_CLOSE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

bool isNodeName(const char* name)
{
    return std::strncmp(name, nodePrefix, sizeof nodePrefix - 1) == 0;
}

} // namespace

VideoNodeUseWatch::VideoNodeUseWatch(const QString& deviceFolder)
    : folder_(deviceFolder.toLocal8Bit()), inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (inotify_ < 0) {
        return;
    }
    // The folder is watched before it is scanned, so a node created during the scan still leaves
    // an event behind.
    if (inotify_add_watch(inotify_, folder_.constData(), folderEvents) < 0) {
        close(inotify_);
        inotify_ = -1;
        return;
    }
    watchNodes();
}

VideoNodeUseWatch::~VideoNodeUseWatch()
{
    if (inotify_ >= 0) {
        close(inotify_);
    }
}

// A node already watched keeps its watch.
void VideoNodeUseWatch::watchNodes()
{
    DIR* folder = opendir(folder_.constData());
    // A folder that cannot be opened counts as not fully watched, which makes each look report a
    // change until a later scan succeeds.
    watchesEveryNode_ = folder != nullptr;
    if (folder == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        if (isNodeName(entry->d_name)) {
            const QByteArray node = folder_ + '/' + entry->d_name;
            if (inotify_add_watch(inotify_, node.constData(), nodeEvents) < 0) {
                watchesEveryNode_ = false;
            }
        }
    }
    closedir(folder);
}

bool VideoNodeUseWatch::takeChange()
{
    if (inotify_ < 0) {
        return true;
    }
    alignas(inotify_event) char buffer[4096];
    bool nodesChanged = false;
    for (;;) {
        const ssize_t length = read(inotify_, buffer, sizeof buffer);
        // With IN_NONBLOCK an empty queue gives -1 instead of waiting, which ends the loop.
        if (length <= 0) {
            break;
        }
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Events vary in length: len counts the name bytes after the header, padding included,
            // and is 0 for an event of a node's own watch.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                isChanged_ = true;
            } else if ((event->mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) != 0) {
                // The folder's event: only its video nodes count.
                if (event->len > 0 && isNodeName(event->name)) {
                    isChanged_ = true;
                    nodesChanged = true;
                }
            } else if ((event->mask & IN_IGNORED) == 0) {
                isChanged_ = true;
            }
        }
    }
    if (nodesChanged) {
        watchNodes();
    }
    const bool changed = isChanged_ || !watchesEveryNode_;
    isChanged_ = false;
    return changed;
}

} // namespace larkspire
