#pragma once

// A file watched through inotify (IN_MODIFY, IN_MOVE_SELF, IN_ATTRIB), its
// descriptor read by a socket notifier on the thread that made the watch.

#include "Platform/FileChangeWatch.h"

#include <memory>

class QSocketNotifier;

namespace larkspire {

class InotifyFileChangeWatch final : public FileChangeWatch {
public:
    InotifyFileChangeWatch();
    ~InotifyFileChangeWatch() override;
    InotifyFileChangeWatch(const InotifyFileChangeWatch&) = delete;
    InotifyFileChangeWatch& operator=(const InotifyFileChangeWatch&) = delete;

    bool watch(const QString& path, std::function<void()> onChange) override;

private:
    void drain();

    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onChange_;
};

} // namespace larkspire
