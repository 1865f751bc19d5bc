/*
 * Compares threads with the application object's and queues work to its event loop. With no
 * application object, the caller counts as being on the main thread and posted work is dropped.
 */
#include "Foundation/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace larkspire {

bool isMainThread()
{
    auto* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void postToMainThread(const QObject* owner, std::function<void()> work)
{
    auto* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    // The guard is null both for no owner and for a destroyed one; this flag tells them apart.
    const bool guarded = owner != nullptr;
    QMetaObject::invokeMethod(
        app,
        [guard = QPointer<const QObject>(owner), guarded, work = std::move(work)] {
            if (guarded && !guard) {
                return;
            }
            work();
        },
        Qt::QueuedConnection);
}

} // namespace larkspire
