#pragma once

// Whether a video device node of a device folder may have been opened or
// closed since the last look: inotify's open and close events on each
// "video*" node, and the folder's own events for nodes that come and go. A
// node's close is reported once its last holder lets go, a process's end
// included, so between two events the set of holders stays the same. Without
// inotify (or after its queue overflowed), and while a node cannot be
// watched (one this user may not read), every look reports a change.

#include <QByteArray>
#include <QString>

namespace larkspire {

class VideoNodeUseWatch {
public:
    explicit VideoNodeUseWatch(const QString& deviceFolder);
    ~VideoNodeUseWatch();
    VideoNodeUseWatch(const VideoNodeUseWatch&) = delete;
    VideoNodeUseWatch& operator=(const VideoNodeUseWatch&) = delete;

    // True at the first call, then whenever something happened since the call before.
    bool takeChange();

private:
    void watchNodes();

    QByteArray folder_;
    int inotify_ = -1;
    bool isChanged_ = true;
    bool watchesEveryNode_ = false;
};

} // namespace larkspire
