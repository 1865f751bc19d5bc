/*
 * Opens links and the terminal by starting external programs, and shows files by a D-Bus call to
 * the file manager. openURL and openTerminal share startDetached, while revealFile uses the bus
 * connection. In all three, true means only that the program was started or the call sent, not
 * that anything appeared on screen.
 */
#include "Platform/Linux/FreedesktopWorkspace.h"

#include "Foundation/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>

namespace larkspire {

LARKSPIRE_LOGGER(lcWorkspace, "larkspire.platform.workspace")

namespace {

bool startDetached(const QString& program, const QStringList& arguments)
{
    // Input and output go to the null device, so the program does not share this process's; its
    // error output is not redirected.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        qCWarning(lcWorkspace) << "could not run" << program << process.errorString();
        return false;
    }
    return true;
}

} // namespace

FreedesktopWorkspace::FreedesktopWorkspace(QDBusConnection bus, Programs programs)
    : bus_(std::move(bus)), programs_(std::move(programs))
{
}

bool FreedesktopWorkspace::openURL(const QUrl& url)
{
    // An address without a scheme, such as "example/page", is refused because the opener could
    // take it for a file path.
    if (!url.isValid() || url.scheme().isEmpty()) {
        return false;
    }
    return startDetached(programs_.opener, {QString::fromLatin1(url.toEncoded())});
}

bool FreedesktopWorkspace::revealFile(const QUrl& fileURL)
{
    if (!fileURL.isLocalFile() || !bus_.isConnected()) {
        return false;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    message << QStringList {QString::fromLatin1(fileURL.toEncoded())} << QString();
    // The watcher has no parent and its handler captures nothing of this object, so the answer is
    // handled even if the workspace is gone by then. It deletes itself once finished.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<> reply = *call;
        if (reply.isError()) {
            qCWarning(lcWorkspace) << "the file manager did not show the file:" << reply.error().message();
        }
        call->deleteLater();
    });
    return true;
}

bool FreedesktopWorkspace::openTerminal()
{
    return startDetached(programs_.terminal, {});
}

} // namespace larkspire
