/*
 * Installs a Qt message handler for the lifetime of the guard object. handle() ends the process on
 * a fatal message, queues platform plugin messages and forwards the rest to the earlier handler.
 * The destructor puts that handler back and then replays the queue in order. The state sits in
 * file-level variables, so only one guard may exist at a time.
 */
#include "App/PlatformStartGuard.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace larkspire {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The one guard's state; a message handler is a plain function.
QtMessageHandler forwardTo = nullptr;
QList<HeldMessage>* held = nullptr;

bool isFromThePluginLoader(const QMessageLogContext& context)
{
    // The seven characters include the last dot, so "qt.qpa.plugin" matches and "qt.qpa" does not.
    return context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0;
}

} // namespace

PlatformStartGuard::PlatformStartGuard()
{
    // The list must exist before the handler that appends to it is installed.
    held = new QList<HeldMessage>;
    previous_ = qInstallMessageHandler(&PlatformStartGuard::handle);
    forwardTo = previous_;
}

PlatformStartGuard::~PlatformStartGuard()
{
    // Restored before the list is freed, so that later messages no longer go to handle().
    qInstallMessageHandler(previous_);
    const QList<HeldMessage> messages = std::exchange(*held, {});
    delete held;
    held = nullptr;
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        if (previous_ != nullptr) {
            previous_(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        }
    }
}

void PlatformStartGuard::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        const QByteArray platform
            = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QByteArray("xcb") : qgetenv("QT_QPA_PLATFORM");
        std::fprintf(stderr,
            "larkspire: Qt cannot start its platform plugin \"%s\"; install it, or name another one in "
            "QT_QPA_PLATFORM.\n",
            platform.constData());
        // Leaves without running destructors or exit handlers, and without the abort that would
        // follow a fatal message.
        std::_Exit(2);
    }
    if (isFromThePluginLoader(context)) {
        // The category is copied because the context's pointer need not outlive this call.
        held->append({type, QByteArray(context.category), message});
        return;
    }
    if (forwardTo != nullptr) {
        forwardTo(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

} // namespace larkspire
