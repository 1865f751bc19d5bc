/*
 * Reports changes of one file through a callback. watch sets up the descriptor and a notifier,
 * which calls drain when events arrive; an object takes one successful watch in its life.
 */
#include "Platform/Linux/InotifyFileChangeWatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace larkspire {

InotifyFileChangeWatch::InotifyFileChangeWatch() = default;

InotifyFileChangeWatch::~InotifyFileChangeWatch()
{
    // The notifier goes first, so that it never watches a closed descriptor.
    notifier_.reset();
    if (descriptor_ != -1) {
        ::close(descriptor_);
    }
}

bool InotifyFileChangeWatch::watch(const QString& path, std::function<void()> onChange)
{
    if (descriptor_ != -1) {
        return false;
    }
    // Non-blocking, because drain reads until nothing is left and would otherwise hang.
    const int descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor == -1) {
        return false;
    }
    if (::inotify_add_watch(descriptor, QFile::encodeName(path).constData(), IN_MODIFY | IN_MOVE_SELF | IN_ATTRIB)
        == -1) {
        ::close(descriptor);
        return false;
    }
    // Stored only after every step has succeeded, so a failed watch can be tried again.
    descriptor_ = descriptor;
    onChange_ = std::move(onChange);
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
    return true;
}

void InotifyFileChangeWatch::drain()
{
    alignas(inotify_event) std::array<char, 4096> events {};
    bool changed = false;
    // The events' contents are not looked at; however many are pending, they lead to one callback.
    while (::read(descriptor_, events.data(), events.size()) > 0) {
        changed = true;
    }
    if (changed && onChange_) {
        onChange_();
    }
}

} // namespace larkspire
